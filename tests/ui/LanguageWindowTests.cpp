// Languages, help, About box and clipboard on the real main window.

#include "About.h"
#include "LanguageFile.h"
#include "Main.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TEnvironmentValue.h"
#include "THelpViewer.h"
#include "TLanguageTable.h"
#include "TModelListBox.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "TUrlRecorder.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace {
template <typename T> T* Child(const QObject& Parent, const char* Name) {
    T* found = Parent.findChild<T*>(QString::fromLatin1(Name));
    if (!found)
        qFatal("No child %s", Name);
    return found;
}

void AppendMenuTexts(const QMenu& Menu, QStringList& Texts, int Depth) {
    for (const QAction* item : Menu.actions()) {
        if (item->isSeparator())
            continue;
        Texts.append(item->text());
        if (item->menu() && Depth > 1)
            AppendMenuTexts(*item->menu(), Texts, Depth - 1);
    }
}

void AppendListTexts(const QListWidget& List, QStringList& Texts) {
    for (int index = 0; index < List.count(); ++index)
        Texts.append(List.item(index)->text());
}

// Every built-in text of the interface, found through the widgets themselves.
QStringList InterfaceTexts(const TForm2& Window) {
    QStringList texts{Window.windowTitle()};
    for (const QAction* top : Window.menuBar()->actions()) {
        texts.append(top->text());
        AppendMenuTexts(*top->menu(), texts, 2);
    }
    const auto* cellTypes = Child<TRadioGroup>(Window, "rgCellTypes");
    texts.append(cellTypes->title());
    for (int index = 0; index < cellTypes->Count(); ++index)
        texts.append(cellTypes->ItemText(index));
    for (const char* name : {"Label2", "Label3", "Label4", "Label1", "Label5"})
        texts.append(Child<QLabel>(Window, name)->text());
    for (const char* name : {"lbTesserineList", "lbEvolutionList", "lbGameOfLifeList"})
        AppendListTexts(*Child<QListWidget>(Window, name), texts);
    const auto* buttons = Child<TButtonGroup>(Window, "ButtonGroup1");
    for (int index = 0; index < buttons->Count(); ++index)
        texts.append(buttons->Button(index)->text());
    const auto* inspector = Child<TPropertyInspector>(Window, "FInspector");
    for (int index = 0; index < inspector->VisibleRowCount(); ++index)
        texts.append(inspector->VisibleRowName(index));
    texts.append(Child<QAction>(Window, "actRun")->text());
    texts.append(Window.FasterCaption());
    const auto* aboutBox = Window.findChild<TAboutBox*>();
    texts.append(aboutBox->windowTitle());
    for (const QLabel* label : aboutBox->Labels())
        texts.append(label->text());
    texts.append(aboutBox->ComponentsMemo()->toPlainText().split(u'\n'));
    return texts;
}

// Chooses the item of View > Language that shows Caption now.
void ChooseLanguage(TForm2& Window, const QString& Caption) {
    for (QAction* item : Child<QMenu>(Window, "Language1")->actions()) {
        if (item->text() == Caption) {
            item->trigger();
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
    for (const char* name : {"Deutsch.lng", "Russian.lng"})
        QFile::copy(LanguageFilePath(QString::fromLatin1(name)), QString::fromLatin1(name));
}

QStringList Translated(const QStringList& Texts, const TLanguageTable& Table) {
    QStringList result;
    for (const QString& text : Texts)
        result.append(Table.Translate(text));
    return result;
}
} // namespace

class TLanguageWindowTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void SwitchingLanguagesRestoresEveryText();
    void CommentsFollowLanguage();
    void SamplesStandInTheOrderOfTheirShownCaptions();
    void FileDialogFiltersFollowLanguage();
    void ClosingShowsTheModelAskedAboutInTheLanguage();
    void ErrorsAndInspectorValuesFollowLanguage();
    void NextRunKeepsTheLanguageAndTheChart();
    void AutomaticChoiceHappensOnce();
    void UnreadableLanguageFileShowsError();
    void LanguageFileIsReadOncePerChoice();
    void HugeLanguageFileIsRefused();
    void QtTextsFollowTheLanguage();
    void HelpFollowsLanguage();
    void HelpShowsInOwnWindowWithoutViewer();
    void AboutBoxShowsBuild();
    void CopyPutsWholeGridOnClipboard();
};

void TLanguageWindowTests::init() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(name);
}

// A model opened later stays after the samples, wherever its caption sorts.
void TLanguageWindowTests::SamplesStandInTheOrderOfTheirShownCaptions() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    for (const char* caption : {"Chambers", "Eastward Drift", "Glider Gun"})
        WriteSampleModel(folder.FilePath(QStringLiteral("GameOfLife/%1.gl").arg(caption)),
                         TModelKind::GameOfLife, caption);
    WriteSampleModel(folder.FilePath("Arena.gl"), TModelKind::GameOfLife, "Arena");
    const auto window = StartWindow();
    window->OpenFiles({folder.FilePath("Arena.gl")});
    const auto listed = [&window] {
        QStringList texts;
        AppendListTexts(*Child<QListWidget>(*window, "lbGameOfLifeList"), texts);
        return texts;
    };

    ChooseLanguage(*window, "English");
    QCOMPARE(listed(), (QStringList{"Chambers", "Eastward Drift", "Glider Gun", "Arena"}));
    ChooseLanguage(*window, "Deutsch");
    QCOMPARE(listed(), (QStringList{"Drift nach Osten", "Gleiterkanone", "Kammern", "Arena"}));
    ChooseLanguage(*window, "Russisch");
    QCOMPARE(listed(), (QStringList{"Дрейф на восток", "Камеры", "Планерное ружьё", "Арена"}));
    ChooseLanguage(*window, "Английский");
    QCOMPARE(listed(), (QStringList{"Chambers", "Eastward Drift", "Glider Gun", "Arena"}));
    QCOMPARE(window->CurrentManager()->Caption(), "Arena");
}

void TLanguageWindowTests::SwitchingLanguagesRestoresEveryText() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    WriteSampleModel(folder.FilePath("Evolution/Colonies.evo"), TModelKind::Evolution, "Evolution");
    WriteSampleModel(folder.FilePath("GameOfLife/Life.gl"), TModelKind::GameOfLife, "Game Of Life");
    const auto window = StartWindow();
    ChooseLanguage(*window, "English");
    const QStringList english = InterfaceTexts(*window);
    QVERIFY(english.contains("Copy BMP to ClipBoard"));
    QVERIFY(english.contains("&Edit"));
    QVERIFY(english.contains("Paste Pattern"));
    QVERIFY(english.contains("PixelsMatrix"));
    QVERIFY(!english.contains("Name"));

    ChooseLanguage(*window, "Deutsch");
    QCOMPARE(InterfaceTexts(*window), Translated(english, ShippedLanguage("Deutsch.lng")));
    QCOMPARE(window->windowTitle(), "Ostrevan Tesserine");
    QCOMPARE(window->FasterCaption(), "Schneller");

    ChooseLanguage(*window, "Russisch");
    const QStringList russian = InterfaceTexts(*window);
    QCOMPARE(russian, Translated(english, ShippedLanguage("Russian.lng")));
    const QStringList untranslated{"Ostrevan Tesserine", "0", "GIF", "www.ostrevan.com",
                                   "Qt 6: https://www.qt.io"};
    for (qsizetype index = 0; index < english.size(); ++index)
        QVERIFY2(russian.at(index) != english.at(index) || untranslated.contains(english.at(index)),
                 qPrintable(english.at(index)));

    ChooseLanguage(*window, "Английский");
    QCOMPARE(InterfaceTexts(*window), english);
    QCOMPARE(window->LanguageFile(), "English.lng");
}

void TLanguageWindowTests::CommentsFollowLanguage() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    const auto window = StartWindow();
    window->CurrentManager()->SetComments(
        {"General", "[Russian.lng]", "Русский", "[deutsch.LNG]", "Deutsch"});
    const auto* comments = Child<QPlainTextEdit>(*window, "mComments");

    ChooseLanguage(*window, "Deutsch");
    QCOMPARE(comments->toPlainText(), "Deutsch");
    ChooseLanguage(*window, "Russisch");
    QCOMPARE(comments->toPlainText(), "Русский");
    ChooseLanguage(*window, "Английский");
    QCOMPARE(comments->toPlainText(), "General");
}

// Closing asks about an edited model that is not shown: the question shows
// that model whole (grid, comments, highlight) in the language chosen, and
// it stays so after Cancel.
void TLanguageWindowTests::ClosingShowsTheModelAskedAboutInTheLanguage() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    WriteSampleModel(folder.FilePath("Tesserine/Shown.tsn"), TModelKind::Tesserine, "Shown");
    const auto window = StartWindow();
    ChooseLanguage(*window, "Russian");
    Trigger(*window, "Tesserine2");
    TMatrixManager* edited = window->CurrentManager();
    edited->SetComments({"General", "[Russian.lng]", "Изменённая"});
    auto* list = Child<TModelListBox>(*window, "lbTesserineList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QVERIFY(window->CurrentManager() != edited);

    auto* inspector = Child<TPropertyInspector>(*window, "FInspector");
    const auto* comments = Child<QPlainTextEdit>(*window, "mComments");
    const auto inspectorRows = [inspector] {
        QStringList names;
        for (int index = 0; index < inspector->VisibleRowCount(); ++index)
            names.append(inspector->VisibleRowName(index));
        return names;
    };
    QString commentsAsked;
    QStringList rowsAsked;
    const TMatrixManager* shownAsked = nullptr;
    int highlightedAsked = -2;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        commentsAsked = comments->toPlainText();
        rowsAsked = inspectorRows();
        shownAsked = window->CurrentManager();
        highlightedAsked = list->currentRow();
        box->button(QMessageBox::Cancel)->click();
    });
    answer.start(5);
    QVERIFY(!window->close());

    QCOMPARE(shownAsked, edited);
    QCOMPARE(commentsAsked, "Изменённая");
    QCOMPARE(highlightedAsked, list->count() - 1);
    for (const QStringList& rows : {rowsAsked, inspectorRows()}) {
        QVERIFY(!rows.isEmpty());
        QVERIFY2(!rows.contains("Name") && !rows.contains("PixelsMatrix"),
                 qPrintable(rows.join(", ")));
    }
    QCOMPARE(comments->toPlainText(), "Изменённая");
}

// A refused value's error, the inspector's True and False and the caption are
// shown in the language chosen, and in English again after it.
void TLanguageWindowTests::ErrorsAndInspectorValuesFollowLanguage() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    const auto window = StartWindow();
    window->CurrentManager()->SetCaption("Glider Gun");
    auto* inspector = Child<TPropertyInspector>(*window, "FInspector");
    TModalWatcher watcher;
    const auto refuseRows = [&](const QString& RowsName) {
        const QModelIndex cell = inspector->model()->index(InspectorRow(*inspector, RowsName), 1);
        inspector->setCurrentIndex(cell);
        inspector->edit(cell);
        auto* spinBox = inspector->findChild<QSpinBox*>();
        QVERIFY(spinBox);
        spinBox->setValue(5000);
        QTest::keyClick(spinBox, Qt::Key_Return);
        QTRY_COMPARE(watcher.MessageTexts.size(), 1);
    };

    ChooseLanguage(*window, "Deutsch");
    QCOMPARE(InspectorValue(*inspector, "Zeilen"), "49");
    QCOMPARE(InspectorValue(*inspector, "Titel"), "Gleiterkanone");
    QCOMPARE(InspectorValue(*inspector, "Kommentare"), "(Liste)");
    refuseRows("Zeilen");
    QCOMPARE(watcher.MessageTexts.takeFirst(),
             "5000 ist kein gültiger Wert für die Zeilenzahl: erlaubt sind 0 bis 4096");

    ChooseLanguage(*window, "Englisch");
    QCOMPARE(InspectorValue(*inspector, "Caption"), "Glider Gun");
    refuseRows("Rows");
    QCOMPARE(watcher.MessageTexts.takeFirst(),
             "5000 is not a valid number of rows: it must be from 0 to 4096");
}

void TLanguageWindowTests::NextRunKeepsTheLanguageAndTheChart() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    {
        const auto window = StartWindow();
        ChooseLanguage(*window, "Deutsch");
        Trigger(*window, "Population1");
        QVERIFY(window->close());
    }
    TForm2 next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.LanguageFile(), "Deutsch.lng");
    QCOMPARE(next.windowTitle(), "Ostrevan Tesserine");
    QVERIFY(Child<QAction>(next, "Population1")->isChecked());
    QVERIFY(Child<QWidget>(next, "dkPopulation")->isVisible());
}

// The Open and Save dialogs name their file types in the interface's
// language; the patterns stay as they are, and English comes back.
void TLanguageWindowTests::FileDialogFiltersFollowLanguage() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    ChooseLanguage(*window, "Deutsch");
    Trigger(*window, "Open1");
    QVERIFY(dialogs->LastShown.Filter.startsWith(
        QStringLiteral("Alle unterstützten|*.tsn;*.evo;*.gl;")));
    QVERIFY(dialogs->LastShown.Filter.contains(
        QStringLiteral("|Spiel des Lebens|*.gl|Life-Muster|*.rle;")));
    Trigger(*window, "GameOfLife1");
    Trigger(*window, "Save1");
    QVERIFY(dialogs->LastShown.Filter.contains(QStringLiteral("|Klartext|*.cells")));

    ChooseLanguage(*window, "Englisch");
    Trigger(*window, "Open1");
    QVERIFY(dialogs->LastShown.Filter.startsWith(QStringLiteral("Supported|")));
}

void TLanguageWindowTests::AutomaticChoiceHappensOnce() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    qputenv("LANG", "de_DE.UTF-8");
    const auto window = StartWindow();
    QTRY_COMPARE(window->LanguageFile(), "Deutsch.lng");
    QCOMPARE(Child<QMenu>(*window, "File1")->title(), "Datei");

    ChooseLanguage(*window, "Englisch");
    window->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(window->LanguageFile(), "English.lng");
    QCOMPARE(Child<QMenu>(*window, "File1")->title(), "File");
}

void TLanguageWindowTests::UnreadableLanguageFileShowsError() {
    // Root reads any file its permissions forbid; a write-only kernel
    // attribute refuses every reader.
    const QString unreadable = "/sys/bus/pci/rescan";
    if (!QFileInfo(unreadable).isFile() || QFile(unreadable).open(QIODevice::ReadOnly))
        QSKIP("no unreadable file on this machine");
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    const QString broken = LanguageFilePath("Broken.lng");
    QFile::remove(broken);
    QVERIFY(QFile::link(unreadable, broken));
    QVERIFY(QFile::link(unreadable, "Broken.lng"));
    const auto window = StartWindow();
    ChooseLanguage(*window, "Deutsch");
    TModalWatcher watcher;

    QMetaObject::invokeMethod(
        window.get(), [&window] { ChooseLanguage(*window, "Broken"); }, Qt::QueuedConnection);
    QTRY_COMPARE(watcher.MessageTexts.size(), 1);
    QFile::remove(broken);

    QCOMPARE(watcher.MessageTexts.first(),
             "Cannot open file \"" + broken + "\". Permission denied");
    QCOMPARE(window->LanguageFile(), "English.lng");
    QCOMPARE(Child<QMenu>(*window, "File1")->title(), "File");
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
    TTemporaryCurrentDirectory folder;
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
    TTemporaryCurrentDirectory folder;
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
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    const auto window = StartWindow();
    const auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove(u'&');
    };
    // Key names in the menus: Qt's Russian leaves these in English.
    const auto backKey = [&window] {
        return Child<QAction>(*window, "SimBack1")->shortcut().toString(QKeySequence::NativeText);
    };
    QCOMPARE(cancelText(), "Cancel");
    QCOMPARE(backKey(), "Backspace");

    ChooseLanguage(*window, "Deutsch");
    QCOMPARE(cancelText(), "Abbrechen");
    ChooseLanguage(*window, "Russisch");
    QCOMPARE(cancelText(), QString::fromUtf8("Отмена"));
    QCOMPARE(backKey(), QString::fromUtf8("Забой"));
    ChooseLanguage(*window, QString::fromUtf8("Английский"));
    QCOMPARE(cancelText(), "Cancel");
    QCOMPARE(backKey(), "Backspace");
}

void TLanguageWindowTests::HelpFollowsLanguage() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    const TEnvironmentValue browser("BROWSER", "firefox");
    TUrlRecorder viewer;
    QDesktopServices::setUrlHandler("file", &viewer, "Open");
    const auto window = StartWindow();

    QTest::keyClick(window.get(), Qt::Key_F1);
    ChooseLanguage(*window, "Russian");
    QTest::keyClick(window.get(), Qt::Key_F1);
    QDesktopServices::unsetUrlHandler("file");

    QCOMPARE(viewer.Opened,
             (QList<QUrl>{QUrl::fromLocalFile(folder.FilePath("Tesserine.html")),
                          QUrl::fromLocalFile(folder.FilePath("TesserineRu.html"))}));
}

void TLanguageWindowTests::HelpShowsInOwnWindowWithoutViewer() {
    TTemporaryCurrentDirectory folder;
    CopyLanguageFilesHere();
    const QDir source(TESSERINE_SOURCE_DIR);
    QDir().mkdir("help");
    for (const char* name : {"Tesserine.html", "TesserineRu.html"})
        QFile::copy(source.filePath(name), name);
    for (const QString& name : QDir(source.filePath("help")).entryList({"*.png"}))
        QFile::copy(source.filePath("help/" + name), "help/" + name);
    const TEnvironmentValue browser("BROWSER", "");
    const TEnvironmentValue path("PATH", "");
    const auto window = StartWindow();
    TModalWatcher watcher;

    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* help = window->findChild<THelpViewer*>();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->source(), QUrl::fromLocalFile(folder.FilePath("Tesserine.html")));
    ChooseLanguage(*window, "Russian");
    QTest::keyClick(window.get(), Qt::Key_F1);

    QCOMPARE(help->source(), QUrl::fromLocalFile(folder.FilePath("TesserineRu.html")));
    QCOMPARE(window->findChildren<THelpViewer*>().size(), 1);
    QVERIFY(!help->document()
                 ->resource(QTextDocument::ImageResource, QUrl("help/MainWindowRu.png"))
                 .value<QImage>()
                 .isNull());
    QCOMPARE(watcher.MessageTexts, QStringList{});
}

void TLanguageWindowTests::AboutBoxShowsBuild() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    QString shownBuild;
    TModalWatcher watcher([&shownBuild](QWidget& Dialog) {
        if (auto* box = qobject_cast<TAboutBox*>(&Dialog)) {
            shownBuild = box->BuildLabel()->text();
            box->accept();
        }
    });
    Trigger(*window, "About1");
    QCOMPARE(shownBuild, "Build: " TESSERINE_FILE_VERSION);
}

void TLanguageWindowTests::CopyPutsWholeGridOnClipboard() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    QGuiApplication::clipboard()->setText("earlier");

    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(490, 490));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasText());

    // Taller than the view: the part scrolled out of view is copied too.
    TMatrixManager& model = *window->CurrentManager();
    model.SetRows(300);
    model.SetCellCode(299, 48, ccActive);
    model.SetPixelsMatrix(model.PixelsMatrix());
    Trigger(*window, "Copy1");
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(490, 3000));
    QCOMPARE(copied.pixelColor(485, 2995), QColor(0, 128, 0));
}

TESSERINE_WINDOW_TEST_MAIN(TLanguageWindowTests)
#include "LanguageWindowTests.moc"
