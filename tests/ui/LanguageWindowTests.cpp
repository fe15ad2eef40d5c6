// Languages, help, About box and clipboard on the real main window.

#include "About.h"
#include "LanguageFile.h"
#include "Main.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TLanguageTable.h"
#include "TModelListBox.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "TUrlRecorder.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {
template <typename T> T* Child(const QObject& Parent, const char* Name) {
    T* Found = Parent.findChild<T*>(QString::fromLatin1(Name));
    if (!Found)
        qFatal("No child %s", Name);
    return Found;
}

void AppendMenuTexts(const QMenu& Menu, QStringList& Texts, int Depth) {
    for (const QAction* Item : Menu.actions()) {
        if (Item->isSeparator())
            continue;
        Texts.append(Item->text());
        if (Item->menu() && Depth > 1)
            AppendMenuTexts(*Item->menu(), Texts, Depth - 1);
    }
}

void AppendListTexts(const QListWidget& List, QStringList& Texts) {
    for (int Index = 0; Index < List.count(); ++Index)
        Texts.append(List.item(Index)->text());
}

// Every built-in text of the interface, found through the widgets themselves.
QStringList InterfaceTexts(const TForm2& Window) {
    QStringList Texts{Window.windowTitle()};
    for (const QAction* Top : Window.menuBar()->actions()) {
        Texts.append(Top->text());
        AppendMenuTexts(*Top->menu(), Texts, 2);
    }
    const auto* CellTypes = Child<TRadioGroup>(Window, "rgCellTypes");
    Texts.append(CellTypes->title());
    for (int Index = 0; Index < CellTypes->Count(); ++Index)
        Texts.append(CellTypes->ItemText(Index));
    for (const char* Name : {"Label2", "Label3", "Label4", "Label1", "Label5"})
        Texts.append(Child<QLabel>(Window, Name)->text());
    for (const char* Name : {"lbTesserineList", "lbEvolutionList", "lbGameOfLifeList"})
        AppendListTexts(*Child<QListWidget>(Window, Name), Texts);
    const auto* Buttons = Child<TButtonGroup>(Window, "ButtonGroup1");
    for (int Index = 0; Index < Buttons->Count(); ++Index)
        Texts.append(Buttons->Button(Index)->text());
    const auto* Inspector = Child<TPropertyInspector>(Window, "FInspector");
    for (int Index = 0; Index < Inspector->VisibleRowCount(); ++Index)
        Texts.append(Inspector->VisibleRowName(Index));
    Texts.append(Child<QAction>(Window, "actRun")->text());
    Texts.append(Window.FasterCaption());
    const auto* AboutBox = Window.findChild<TAboutBox*>();
    Texts.append(AboutBox->windowTitle());
    for (const QLabel* Label : AboutBox->Labels())
        Texts.append(Label->text());
    Texts.append(AboutBox->ComponentsMemo()->toPlainText().split(u'\n'));
    return Texts;
}

// Chooses the item of View > Language that shows Caption now.
void ChooseLanguage(TForm2& Window, const QString& Caption) {
    for (QAction* Item : Child<QMenu>(Window, "Language1")->actions()) {
        if (Item->text() == Caption) {
            Item->trigger();
            return;
        }
    }
    QFAIL(qPrintable("No language item " + Caption));
}

TLanguageTable ShippedLanguage(const QString& FileName) {
    return TLanguageTable(ReadLanguageFile(LanguageFilePath(FileName)).value());
}

// The menu lists the language files of the current directory.
void CopyLanguageFilesHere() {
    for (const char* Name : {"Deutsch.lng", "Russian.lng"})
        QFile::copy(LanguageFilePath(QString::fromLatin1(Name)), QString::fromLatin1(Name));
}

QStringList Translated(const QStringList& Texts, const TLanguageTable& Table) {
    QStringList Result;
    for (const QString& Text : Texts)
        Result.append(Table.Translate(Text));
    return Result;
}
} // namespace

class TLanguageWindowTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void SwitchingLanguagesRestoresEveryText();
    void CommentsFollowLanguage();
    void AutomaticChoiceHappensOnce();
    void UnreadableLanguageFileShowsError();
    void LanguageFileIsReadOncePerChoice();
    void HugeLanguageFileIsRefused();
    void QtTextsFollowTheLanguage();
    void HelpFollowsLanguage();
    void AboutBoxShowsBuild();
    void CopyPutsWholeGridOnClipboard();
};

void TLanguageWindowTests::init() {
    for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(Name);
}

void TLanguageWindowTests::SwitchingLanguagesRestoresEveryText() {
    TTemporaryCurrentDirectory Folder;
    CopyLanguageFilesHere();
    WriteSampleModel(Folder.FilePath("Evolution/Colonies.evo"), TModelKind::Evolution, "Evolution");
    WriteSampleModel(Folder.FilePath("GameOfLife/Life.gl"), TModelKind::GameOfLife, "Game Of Life");
    const auto Window = StartWindow();
    ChooseLanguage(*Window, "English");
    const QStringList English = InterfaceTexts(*Window);
    QVERIFY(English.contains("Copy BMP to ClipBoard"));
    QVERIFY(English.contains("PixelsMatrix"));
    QVERIFY(!English.contains("Name"));

    ChooseLanguage(*Window, "Deutsch");
    QCOMPARE(InterfaceTexts(*Window), Translated(English, ShippedLanguage("Deutsch.lng")));
    QCOMPARE(Window->windowTitle(), "Ostrevan Tesserine");
    QCOMPARE(Window->FasterCaption(), "Schneller");

    ChooseLanguage(*Window, "Russisch");
    const QStringList Russian = InterfaceTexts(*Window);
    QCOMPARE(Russian, Translated(English, ShippedLanguage("Russian.lng")));
    const QStringList Untranslated{"Ostrevan Tesserine", "0", "www.ostrevan.com",
                                   "Qt 6: https://www.qt.io"};
    for (qsizetype Index = 0; Index < English.size(); ++Index)
        QVERIFY2(Russian.at(Index) != English.at(Index) || Untranslated.contains(English.at(Index)),
                 qPrintable(English.at(Index)));

    ChooseLanguage(*Window, "Английский");
    QCOMPARE(InterfaceTexts(*Window), English);
    QCOMPARE(Window->LanguageFile(), "English.lng");
}

void TLanguageWindowTests::CommentsFollowLanguage() {
    TTemporaryCurrentDirectory Folder;
    CopyLanguageFilesHere();
    const auto Window = StartWindow();
    Window->CurrentManager()->SetComments(
        {"General", "[Russian.lng]", "Русский", "[deutsch.LNG]", "Deutsch"});
    const auto* Comments = Child<QPlainTextEdit>(*Window, "mComments");

    ChooseLanguage(*Window, "Deutsch");
    QCOMPARE(Comments->toPlainText(), "Deutsch");
    ChooseLanguage(*Window, "Russisch");
    QCOMPARE(Comments->toPlainText(), "Русский");
    ChooseLanguage(*Window, "Английский");
    QCOMPARE(Comments->toPlainText(), "General");
}

void TLanguageWindowTests::AutomaticChoiceHappensOnce() {
    TTemporaryCurrentDirectory Folder;
    CopyLanguageFilesHere();
    qputenv("LANG", "de_DE.UTF-8");
    const auto Window = StartWindow();
    QTRY_COMPARE(Window->LanguageFile(), "Deutsch.lng");
    QCOMPARE(Child<QMenu>(*Window, "File1")->title(), "Datei");

    ChooseLanguage(*Window, "Englisch");
    Window->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(Window->LanguageFile(), "English.lng");
    QCOMPARE(Child<QMenu>(*Window, "File1")->title(), "File");
}

void TLanguageWindowTests::UnreadableLanguageFileShowsError() {
    // Root reads any file its permissions forbid; a write-only kernel
    // attribute refuses every reader.
    const QString Unreadable = "/sys/bus/pci/rescan";
    if (!QFileInfo(Unreadable).isFile() || QFile(Unreadable).open(QIODevice::ReadOnly))
        QSKIP("no unreadable file on this machine");
    TTemporaryCurrentDirectory Folder;
    CopyLanguageFilesHere();
    const QString Broken = LanguageFilePath("Broken.lng");
    QFile::remove(Broken);
    QVERIFY(QFile::link(Unreadable, Broken));
    QVERIFY(QFile::link(Unreadable, "Broken.lng"));
    const auto Window = StartWindow();
    ChooseLanguage(*Window, "Deutsch");
    TModalWatcher Watcher;

    QMetaObject::invokeMethod(
        Window.get(), [&Window] { ChooseLanguage(*Window, "Broken"); }, Qt::QueuedConnection);
    QTRY_COMPARE(Watcher.MessageTexts.size(), 1);
    QFile::remove(Broken);

    QCOMPARE(Watcher.MessageTexts.first(),
             "Cannot open file \"" + Broken + "\". Permission denied");
    QCOMPARE(Window->LanguageFile(), "English.lng");
    QCOMPARE(Child<QMenu>(*Window, "File1")->title(), "File");
}

namespace {
// A language file beside the program, listed in the current directory's
// menu; removed again with the object.
class TCustomLanguage {
public:
    explicit TCustomLanguage(const QString& Name) : FPath(LanguageFilePath(Name + ".lng")) {
        QFile::remove(FPath);
        QFile listed(Name + ".lng");
        listed.open(QIODevice::WriteOnly);
    }
    ~TCustomLanguage() { QFile::remove(FPath); }
    void Write(const QByteArray& Text) const {
        QFile file(FPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(Text);
    }
    void Resize(qint64 Bytes) const { QFile::resize(FPath, Bytes); }

private:
    QString FPath;
};
} // namespace

// Showing other models translates with the file as it was when chosen.
void TLanguageWindowTests::LanguageFileIsReadOncePerChoice() {
    TTemporaryCurrentDirectory Folder;
    const TCustomLanguage custom("Custom");
    custom.Write("File=Fichier\nTesserine=Tess1\n");
    const auto window = StartWindow();
    ChooseLanguage(*window, "Custom");
    QCOMPARE(Child<QMenu>(*window, "File1")->title(), "Fichier");
    custom.Write("File=Fichier\nTesserine=Tess2\n");

    Trigger(*window, "Tesserine2");

    auto* list = Child<TModelListBox>(*window, "lbTesserineList");
    QCOMPARE(list->item(list->count() - 1)->text(), "Tess1");
    ChooseLanguage(*window, "Custom");
    Trigger(*window, "Tesserine2");
    QCOMPARE(list->item(list->count() - 1)->text(), "Tess2");
}

void TLanguageWindowTests::HugeLanguageFileIsRefused() {
    TTemporaryCurrentDirectory Folder;
    const TCustomLanguage huge("Huge");
    huge.Write("File=Riesig\n");
    huge.Resize(MaxLanguageFileBytes + 1);
    const auto window = StartWindow();
    TModalWatcher watcher;

    QMetaObject::invokeMethod(
        window.get(), [&window] { ChooseLanguage(*window, "Huge"); }, Qt::QueuedConnection);
    QTRY_COMPARE(watcher.MessageTexts.size(), 1);

    QVERIFY(watcher.MessageTexts.first().endsWith(". The file is larger than 64 MB"));
    QCOMPARE(window->LanguageFile(), "English.lng");
    QCOMPARE(Child<QMenu>(*window, "File1")->title(), "File");
}

// Qt's own buttons and dialogs speak the chosen language too.
void TLanguageWindowTests::QtTextsFollowTheLanguage() {
    TTemporaryCurrentDirectory Folder;
    CopyLanguageFilesHere();
    const auto window = StartWindow();
    const auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove(u'&');
    };
    QCOMPARE(cancelText(), "Cancel");

    ChooseLanguage(*window, "Deutsch");
    QCOMPARE(cancelText(), "Abbrechen");
    ChooseLanguage(*window, "Russisch");
    QCOMPARE(cancelText(), QString::fromUtf8("Отмена"));
    ChooseLanguage(*window, QString::fromUtf8("Английский"));
    QCOMPARE(cancelText(), "Cancel");
}

void TLanguageWindowTests::HelpFollowsLanguage() {
    TTemporaryCurrentDirectory Folder;
    CopyLanguageFilesHere();
    TUrlRecorder Viewer;
    QDesktopServices::setUrlHandler("file", &Viewer, "Open");
    const auto Window = StartWindow();

    QTest::keyClick(Window.get(), Qt::Key_F1);
    ChooseLanguage(*Window, "Russian");
    QTest::keyClick(Window.get(), Qt::Key_F1);
    QDesktopServices::unsetUrlHandler("file");

    QCOMPARE(Viewer.Opened,
             (QList<QUrl>{QUrl::fromLocalFile(Folder.FilePath("Tesserine.html")),
                          QUrl::fromLocalFile(Folder.FilePath("TesserineRu.html"))}));
}

void TLanguageWindowTests::AboutBoxShowsBuild() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    QString ShownBuild;
    TModalWatcher Watcher([&ShownBuild](QWidget& Dialog) {
        if (auto* Box = qobject_cast<TAboutBox*>(&Dialog)) {
            ShownBuild = Box->BuildLabel()->text();
            Box->accept();
        }
    });
    Trigger(*Window, "About1");
    QCOMPARE(ShownBuild, "Build: " TESSERINE_FILE_VERSION);
}

void TLanguageWindowTests::CopyPutsWholeGridOnClipboard() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    QGuiApplication::clipboard()->setText("earlier");

    QTest::keyClick(Window.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(490, 490));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasText());

    // Taller than the view: the part scrolled out of view is copied too.
    TMatrixManager& Model = *Window->CurrentManager();
    Model.SetRows(300);
    Model.SetCellCode(299, 48, ccActive);
    Model.SetPixelsMatrix(Model.PixelsMatrix());
    Trigger(*Window, "Copy1");
    const QImage Copied = QGuiApplication::clipboard()->image();
    QCOMPARE(Copied.size(), QSize(490, 3000));
    QCOMPARE(Copied.pixelColor(485, 2995), QColor(0, 128, 0));
}

TESSERINE_WINDOW_TEST_MAIN(TLanguageWindowTests)
#include "LanguageWindowTests.moc"
