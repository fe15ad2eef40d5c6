#include "WindowTestKit.h"

#include "Main.h"
#include "ModelFile.h"
#include "TPropertyInspector.h"
#include "TextConversion.h"
#include "UserSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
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
    const std::optional<QString> answer = Answers.front();
    Answers.pop_front();
    if (!answer)
        return false;
    Dialog.FileName = *answer;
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
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        MessageTexts.append(box->text());
        if (QAbstractButton* button = box->button(Answer))
            button->click();
        else
            box->accept();
    } else if (modal && FHandler) {
        FHandler(*modal);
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
    std::unique_ptr<TMatrixManager> model = CreateModel(Kind);
    model->SetCaption(ToStdString(Caption));
    model->SetTag(Tag);
    model->SetCellCode(1, 1, ccActive);
    SaveModelFile(*model, ToStdString(FileName));
}

// Each test program keeps its settings in a folder of its own, so programs
// run side by side never read each other's, and every window starts without
// those of earlier tests.
std::unique_ptr<TForm2> StartWindow(TScriptedFileDialogs** Dialogs) {
    static const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    ForgetUserSettings();
    // The tests' pictures are those of the light look, whatever the desktop's.
    UserSettings().setValue(QStringLiteral("Look"), QStringLiteral("light"));
    auto window = std::make_unique<TForm2>();
    auto scripted = std::make_unique<TScriptedFileDialogs>();
    if (Dialogs)
        *Dialogs = scripted.get();
    window->SetFileDialogs(std::move(scripted));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("The window was not shown");
    return window;
}

void Trigger(TForm2& Window, const char* ActionName) {
    auto* action = Window.findChild<QAction*>(QString::fromLatin1(ActionName));
    if (!action)
        qFatal("No action %s", ActionName);
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

void KeepRunningOnceSettled(TForm2& Window) {
    Window.findChild<QAction*>(QStringLiteral("StopSettled1"))->setChecked(false);
}

void Later(std::function<void()> Action) {
    QTimer::singleShot(0, qApp, std::move(Action));
}

int InspectorRow(const TPropertyInspector& Inspector, const QString& Name) {
    for (int row = 0; row < Inspector.VisibleRowCount(); ++row)
        if (Inspector.VisibleRowName(row) == Name)
            return row;
    return -1;
}

QString InspectorValue(const TPropertyInspector& Inspector, const QString& Name) {
    const int row = InspectorRow(Inspector, Name);
    return row < 0 ? QString() : Inspector.model()->index(row, 1).data().toString();
}

int GifFrameCount(const QString& FileName) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(FileName).constData(), &error);
    if (!gif)
        return -1;
    const int count = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
    DGifCloseFile(gif, &error);
    return count;
}
