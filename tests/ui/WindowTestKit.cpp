#include "WindowTestKit.h"

#include "Main.h"
#include "ModelFile.h"
#include "TPropertyInspector.h"
#include "TextConversion.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gif_lib.h>

bool TScriptedFileDialogs::ExecuteOpen(QWidget*, TFileDialogSettings& Dialog) {
    return Answer(Dialog);
}

bool TScriptedFileDialogs::ExecuteSave(QWidget*, TFileDialogSettings& Dialog) {
    return Answer(Dialog);
}

bool TScriptedFileDialogs::Answer(TFileDialogSettings& Dialog) {
    ++ShownCount;
    LastShown = Dialog;
    if (Answers.empty())
        return false;
    const std::optional<QString> Answer = Answers.front();
    Answers.pop_front();
    if (!Answer)
        return false;
    Dialog.FileName = *Answer;
    return true;
}

TTemporaryCurrentDirectory::TTemporaryCurrentDirectory() : FPrevious(QDir::currentPath()) {
    QDir::setCurrent(FFolder.path());
}

TTemporaryCurrentDirectory::~TTemporaryCurrentDirectory() {
    QDir::setCurrent(FPrevious);
}

TModalWatcher::TModalWatcher(std::function<void(QWidget& Dialog)> Handler)
    : FHandler(std::move(Handler)) {
    connect(&FTimer, &QTimer::timeout, this, &TModalWatcher::Check);
    FTimer.start(5);
}

void TModalWatcher::Check() {
    QWidget* Modal = QApplication::activeModalWidget();
    if (auto* Box = qobject_cast<QMessageBox*>(Modal)) {
        MessageTexts.append(Box->text());
        Box->accept();
    } else if (Modal && FHandler) {
        FHandler(*Modal);
    }
}

TRunWatchdog::TRunWatchdog(TForm2& Window) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, &Window, [this, &Window] {
        Fired = Window.Running();
        Window.close();
    });
    FTimer.start(20000);
}

void WriteSampleModel(const QString& FileName, TModelKind Kind, const QString& Caption, int Tag) {
    QDir().mkpath(QFileInfo(FileName).path());
    std::unique_ptr<TMatrixManager> Model = CreateModel(Kind);
    Model->SetCaption(ToStdString(Caption));
    Model->SetTag(Tag);
    Model->SetCellCode(1, 1, ccActive);
    SaveModelFile(*Model, ToStdString(FileName));
}

std::unique_ptr<TForm2> StartWindow(TScriptedFileDialogs** Dialogs) {
    auto Window = std::make_unique<TForm2>();
    auto Scripted = std::make_unique<TScriptedFileDialogs>();
    if (Dialogs)
        *Dialogs = Scripted.get();
    Window->SetFileDialogs(std::move(Scripted));
    Window->show();
    if (!QTest::qWaitForWindowExposed(Window.get()))
        qFatal("The window was not shown");
    return Window;
}

void Trigger(TForm2& Window, const char* ActionName) {
    auto* Action = Window.findChild<QAction*>(QString::fromLatin1(ActionName));
    if (!Action)
        qFatal("No action %s", ActionName);
    QMetaObject::invokeMethod(Action, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

void Later(std::function<void()> Action) {
    QTimer::singleShot(0, qApp, std::move(Action));
}

int InspectorRow(const TPropertyInspector& Inspector, const QString& Name) {
    for (int Row = 0; Row < Inspector.VisibleRowCount(); ++Row)
        if (Inspector.VisibleRowName(Row) == Name)
            return Row;
    return -1;
}

QString InspectorValue(const TPropertyInspector& Inspector, const QString& Name) {
    const int Row = InspectorRow(Inspector, Name);
    return Row < 0 ? QString() : Inspector.model()->index(Row, 1).data().toString();
}

int GifFrameCount(const QString& FileName) {
    int Error = 0;
    GifFileType* Gif = DGifOpenFileName(QFile::encodeName(FileName).constData(), &Error);
    if (!Gif)
        return -1;
    const int Count = DGifSlurp(Gif) == GIF_OK ? Gif->ImageCount : -1;
    DGifCloseFile(Gif, &Error);
    return Count;
}
