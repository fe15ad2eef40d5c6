#include "GIFImage.h"
#include "Main.h"
#include "ModelFile.h"
#include "ModelFileKind.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TMatrixPanelWidget.h"
#include "TModelListBox.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "TStandardFileDialogs.h"
#include "TextConversion.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

// The main window driven as a user drives it: start-up with the sample
// folders, the model lists, New, Open and Save, errors, the inspector, and
// drawing on the grid.
class TMainWindowTests : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheSampleLibraries_data();
    void startsWithTheSampleLibraries();
    void listClickShowsEachModelAsItWasLeft();
    void onlyTheShownModelIsHighlighted();
    void newModel_data();
    void newModel();
    void openModel_data();
    void openModel();
    void startAndOpenShowTheModelsCommentsWithoutANameRow();
    void oneCaptionFromSeveralFilesIsToldApartByFileName();
    void openRecentListsTheLastFilesAndOpensThem();
    void saveModel_data();
    void saveModel();
    void saveAsStartsAtTheModelsFile();
    void cancelledDialogsChangeNothing();
    void unreadableFileShowsAnErrorBox_data();
    void unreadableFileShowsAnErrorBox();
    void commandErrorsStayInsideTheCommand();
    void inspectorEditWritesTheProperty_data();
    void inspectorEditWritesTheProperty();
    void inspectorShowsRefusedValueInAnErrorBox();
    void inspectorEditsCommentsInADialog();
    void inspectorEditsShowAtOnceWithoutAFrame();
    void mouseDrawsCellsAndMakesMoves();
    void everyButtonIsFullyVisible();
    void everythingIsReachableOnASmallScreen();
    void dialogsNeverOpenInKernelFolders_data();
    void dialogsNeverOpenInKernelFolders();
    void saveTypeDecidesTheExtension_data();
    void saveTypeDecidesTheExtension();
    void closingAsksAboutUnsavedWork_data();
    void closingAsksAboutUnsavedWork();
};

namespace {

// The save dialog's pattern filters: every format the program writes.
const QString WrittenPatterns =
    "RLE|*.rle|Plaintext|*.cells|Life 1.06|*.lif|Macrocell|*.mc|MCell|*.mcl";

TModelListBox* ListBox(TForm2& Window, const QString& Name) {
    return Window.findChild<TModelListBox*>(Name);
}

QStringList ItemTexts(TForm2& Window, const QString& Name) {
    QStringList texts;
    TModelListBox* list = ListBox(Window, Name);
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Highlighted items in all three lists together.
int SelectedCount(TForm2& Window) {
    int count = 0;
    for (const char* name : {"lbTesserineList", "lbEvolutionList", "lbGameOfLifeList"})
        count += int(ListBox(Window, name)->selectedItems().size());
    return count;
}

QString LabelText(TForm2& Window, const QString& Name) {
    return Window.findChild<QLabel*>(Name)->text();
}

TPropertyInspector& Inspector(TForm2& Window) {
    return *Window.findChild<TPropertyInspector*>(QStringLiteral("FInspector"));
}

TRadioGroup& CellTypes(TForm2& Window) {
    return *Window.findChild<TRadioGroup*>(QStringLiteral("rgCellTypes"));
}

QPushButton* Button(TForm2& Window, const QString& Caption) {
    TButtonGroup* group = Window.findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
    for (int index = 0; index < group->Count(); ++index)
        if (group->Button(index)->text() == Caption)
            return group->Button(index);
    return nullptr;
}

void ClickItem(TForm2& Window, const QString& ListName, int Row) {
    TModelListBox* list = ListBox(Window, ListName);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(Row)).center());
}

// "Tesserine/a.tsn:A:1" is a Tesserine model captioned A with Tag 1;
// "Evolution/b.evo:!" a file that is no model.
void WriteSampleFiles(const TTemporaryCurrentDirectory& Folder, const QStringList& Files) {
    for (const QString& file : Files) {
        const QStringList parts = file.split(QLatin1Char(':'));
        const QString fileName = Folder.FilePath(parts[0]);
        if (parts[1] == QStringLiteral("!")) {
            QDir().mkpath(QFileInfo(fileName).path());
            QFile broken(fileName);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("this is no model\r\n");
            continue;
        }
        WriteSampleModel(fileName, *ModelKindOfFileName(ToStdString(fileName)), parts[1],
                         parts[2].toInt());
    }
}

// Clicks the radio item on its indicator, the part of it that takes clicks.
void SelectTool(TForm2& Window, int Index) {
    QRadioButton* item = CellTypes(Window).findChildren<QRadioButton*>().at(Index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    QCOMPARE(CellTypes(Window).ItemIndex(), Index);
}

// Types the value into the row's own editor and commits it with Enter.
void EditInInspector(TPropertyInspector& Grid, const QString& Property, const QString& Value) {
    const QModelIndex cell = Grid.model()->index(InspectorRow(Grid, Property), 1);
    Grid.setCurrentIndex(cell);
    Grid.edit(cell);
    QWidget* editor = nullptr;
    if (auto* spinBox = Grid.findChild<QSpinBox*>()) {
        spinBox->setValue(Value.toInt());
        editor = spinBox;
    } else if (auto* comboBox = Grid.findChild<QComboBox*>()) {
        comboBox->setCurrentText(Value);
        editor = comboBox;
    } else if (auto* lineEdit = Grid.findChild<QLineEdit*>()) {
        lineEdit->setText(Value);
        editor = lineEdit;
    }
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
}

void SendMouse(QWidget* Widget, QEvent::Type Type, QPoint Position, Qt::MouseButton Button,
               Qt::MouseButtons Held) {
    QMouseEvent event(Type, Position, Widget->mapToGlobal(Position), Button, Held, Qt::NoModifier);
    QApplication::sendEvent(Widget, &event);
}

} // namespace

void TMainWindowTests::startsWithTheSampleLibraries_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("tesserine");
    QTest::addColumn<QStringList>("evolution");
    QTest::addColumn<QStringList>("gameOfLife");
    QTest::addColumn<QString>("skipped");

    const QStringList fallback{QStringLiteral("Tesserine")};
    QTest::newRow("no sample folders")
        << QStringList() << fallback << QStringList() << QStringList() << QString();
    QTest::newRow("tags order the Tesserine list, captions the others")
        << QStringList{"Tesserine/a.tsn:A:0",  "Tesserine/b.tsn:B:1",  "Tesserine/c.tsn:C:0",
                       "Evolution/a.evo:E2:0", "Evolution/b.evo:E1:1", "GameOfLife/g.gl:G1:0"}
        << QStringList{"B", "A", "C"} << QStringList{"E1", "E2"} << QStringList{"G1"} << QString();
    QTest::newRow("a tag too large skips its sample")
        << QStringList{"Tesserine/a.tsn:A:2", "Evolution/e.evo:E1:0"} << fallback
        << QStringList{"E1"} << QStringList() << QStringLiteral("Tesserine/a.tsn");
    QTest::newRow("a faulty Evolution sample is skipped")
        << QStringList{"Tesserine/a.tsn:A:0", "Evolution/a.evo:E1:0", "Evolution/b.evo:!",
                       "Evolution/c.evo:E3:0", "GameOfLife/g.gl:G1:0"}
        << QStringList{"A"} << QStringList{"E1", "E3"} << QStringList{"G1"}
        << QStringLiteral("Evolution/b.evo");
    QTest::newRow("a missing folder leaves its list empty")
        << QStringList{"Tesserine/a.tsn:A:0", "GameOfLife/g.gl:G1:0"} << QStringList{"A"}
        << QStringList() << QStringList{"G1"} << QString();
    QTest::newRow("no Tesserine sample gives the new model")
        << QStringList{"Evolution/e.evo:E1:0"} << fallback << QStringList{"E1"} << QStringList()
        << QString();
}

void TMainWindowTests::startsWithTheSampleLibraries() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, tesserine);
    QFETCH(QStringList, evolution);
    QFETCH(QStringList, gameOfLife);
    QFETCH(QString, skipped);
    TTemporaryCurrentDirectory folder;
    WriteSampleFiles(folder, files);
    const auto window = StartWindow();
    const QString shown = window->statusBar()->currentMessage();
    if (skipped.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(shown.startsWith("Sample " + folder.FilePath(skipped) + " skipped: "),
                 qPrintable(shown));

    QCOMPARE(ItemTexts(*window, "lbTesserineList"), tesserine);
    QCOMPARE(ItemTexts(*window, "lbEvolutionList"), evolution);
    QCOMPARE(ItemTexts(*window, "lbGameOfLifeList"), gameOfLife);
    TModelListBox* tesserineList = ListBox(*window, "lbTesserineList");
    TMatrixManager* first = tesserineList->Models().Item(0).Model.get();
    QCOMPARE(tesserineList->currentRow(), 0);
    QCOMPARE(window->CurrentManager(), first);
    QCOMPARE(Inspector(*window).Inspected(), first);
    QCOMPARE(first->FirstMatrix(), first->PixelsMatrix());
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("0"));
    QCOMPARE(LabelText(*window, "lbPixelsCount"), QString::number(first->ActivePixelsCount()));
    // The Name row, empty for every model, is hidden from the start.
    QCOMPARE(InspectorRow(Inspector(*window), "Name"), -1);
    QCOMPARE(CellTypes(*window).ItemIndex(), 3);
    const auto* panel = window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"));
    QCOMPARE(panel->size(), QSize(490, 490));
}

void TMainWindowTests::listClickShowsEachModelAsItWasLeft() {
    TTemporaryCurrentDirectory folder;
    WriteSampleFiles(folder, {"Tesserine/a.tsn:A:0", "Tesserine/b.tsn:B:0"});
    const auto window = StartWindow();

    ClickItem(*window, "lbTesserineList", 1);
    QCOMPARE(ToQString(window->CurrentManager()->Caption()), QStringLiteral("B"));
    QTest::mouseClick(Button(*window, "Move"), Qt::LeftButton);
    QTest::mouseClick(Button(*window, "Move"), Qt::LeftButton);
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("2"));

    ClickItem(*window, "lbTesserineList", 0);
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("0"));
    QCOMPARE(InspectorValue(Inspector(*window), "Caption"), QStringLiteral("A"));
    QCOMPARE(InspectorRow(Inspector(*window), "Name"), -1);

    ClickItem(*window, "lbTesserineList", 1);
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("2"));
    QCOMPARE(InspectorValue(Inspector(*window), "Caption"), QStringLiteral("B"));
    QCOMPARE(CellTypes(*window).ItemIndex(), 3);
}

// Switching lists, New and Open leave no earlier item highlighted.
void TMainWindowTests::onlyTheShownModelIsHighlighted() {
    TTemporaryCurrentDirectory folder;
    WriteSampleFiles(folder, {"Tesserine/a.tsn:A:0", "Tesserine/b.tsn:B:0", "GameOfLife/g.gl:G:0"});
    WriteSampleModel(folder.FilePath("opened.tsn"), TModelKind::Tesserine, "Opened");
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    TModelListBox* tesserine = ListBox(*window, "lbTesserineList");
    TModelListBox* life = ListBox(*window, "lbGameOfLifeList");

    ClickItem(*window, "lbTesserineList", 1);
    ClickItem(*window, "lbGameOfLifeList", 0);
    QCOMPARE(life->SelectedModel(), window->CurrentManager());
    QCOMPARE(SelectedCount(*window), 1);

    Trigger(*window, "Evolution2");
    QCOMPARE(ListBox(*window, "lbEvolutionList")->SelectedModel(), window->CurrentManager());
    QCOMPARE(SelectedCount(*window), 1);

    dialogs->Answers.push_back(folder.FilePath("opened.tsn"));
    Trigger(*window, "Open1");
    QCOMPARE(tesserine->SelectedModel(), window->CurrentManager());
    QCOMPARE(tesserine->currentRow(), 2);
    QCOMPARE(SelectedCount(*window), 1);

    ClickItem(*window, "lbGameOfLifeList", 0);
    QCOMPARE(SelectedCount(*window), 1);
}

void TMainWindowTests::newModel_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("toolBefore");
    QTest::addColumn<int>("toolAfter");

    QTest::newRow("Tesserine switches Move to Active") << "Tesserine2"
                                                       << "lbTesserineList" << 3 << 1;
    QTest::newRow("Tesserine keeps Wall") << "Tesserine2"
                                          << "lbTesserineList" << 2 << 2;
    QTest::newRow("Evolution keeps Move") << "Evolution2"
                                          << "lbEvolutionList" << 3 << 3;
    QTest::newRow("Game Of Life keeps Move") << "GameOfLife1"
                                             << "lbGameOfLifeList" << 3 << 3;
}

void TMainWindowTests::newModel() {
    QFETCH(QString, action);
    QFETCH(QString, list);
    QFETCH(int, toolBefore);
    QFETCH(int, toolAfter);
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    CellTypes(*window).SetItemIndex(toolBefore);
    TModelListBox* listBox = ListBox(*window, list);

    Trigger(*window, action.toLatin1().constData());

    QCOMPARE(listBox->count(), list == "lbTesserineList" ? 2 : 1);
    TMatrixManager* model = listBox->Models().Item(listBox->count() - 1).Model.get();
    QCOMPARE(window->CurrentManager(), model);
    QCOMPARE(listBox->item(listBox->count() - 1)->text(), ToQString(model->Caption()));
    QCOMPARE(listBox->currentRow(), listBox->count() - 1);
    QCOMPARE(SelectedCount(*window), 1);
    QCOMPARE(Inspector(*window).Inspected(), model);
    QCOMPARE(InspectorRow(Inspector(*window), "Name"), -1);
    QCOMPARE(CellTypes(*window).ItemIndex(), toolAfter);
}

void TMainWindowTests::openModel_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("writtenKind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("list");

    QTest::newRow("Tesserine file") << "cross.tsn" << int(TModelKind::Tesserine) << "TTesserine"
                                    << "lbTesserineList";
    QTest::newRow("extension in capitals")
        << "CROSS.TSN" << int(TModelKind::Tesserine) << "TTesserine"
        << "lbTesserineList";
    QTest::newRow("the extension decides the kind")
        << "colony.gl" << int(TModelKind::Evolution) << "TGameOfLife"
        << "lbGameOfLifeList";
}

void TMainWindowTests::openModel() {
    QFETCH(QString, fileName);
    QFETCH(int, writtenKind);
    QFETCH(QString, className);
    QFETCH(QString, list);
    TTemporaryCurrentDirectory folder;
    WriteSampleModel(folder.FilePath(fileName), TModelKind(writtenKind), "Opened");
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    TMatrixManager* shown = window->CurrentManager();
    dialogs->Answers.push_back(folder.FilePath(fileName));

    Trigger(*window, "Open1");

    const QString patternMasks =
        "*.rle;*.rle.gz;*.cells;*.cells.gz;*.lif;*.lif.gz;*.life;*.life.gz;*.mc;*.mc.gz;*.mcl;"
        "*.mcl.gz";
    QCOMPARE(dialogs->LastShown.Filter,
             "Supported|*.tsn;*.evo;*.gl;" + patternMasks +
                 "|Tesserine|*.tsn|Evolution|*.evo|Game Of Life|*.gl|Life patterns|" +
                 patternMasks);
    TMatrixManager* model = window->CurrentManager();
    QCOMPARE(QString::fromLatin1(model->ClassName()), className);
    QCOMPARE(ToQString(model->Caption()), QStringLiteral("Opened"));
    QCOMPARE(model->CellCode(1, 1), ccActive);
    QCOMPARE(model->FirstMatrix(), model->PixelsMatrix());
    QCOMPARE(Inspector(*window).Inspected(), model);
    QCOMPARE(ItemTexts(*window, "lbTesserineList").size(), list == "lbTesserineList" ? 2 : 1);
    if (list.isEmpty()) {
        QCOMPARE(model, shown);
        return;
    }
    TModelListBox* kind = ListBox(*window, list);
    QCOMPARE(kind->Models().Item(kind->count() - 1).Model.get(), model);
    QCOMPARE(kind->item(kind->count() - 1)->text(), QStringLiteral("Opened"));
    QCOMPARE(kind->SelectedModel(), model);
    QCOMPARE(SelectedCount(*window), 1);
}

void TMainWindowTests::oneCaptionFromSeveralFilesIsToldApartByFileName() {
    TTemporaryCurrentDirectory folder;
    WriteSampleModel(folder.FilePath("glider.gl"), TModelKind::GameOfLife, "Glider");
    QFile pattern(folder.FilePath("glider.rle"));
    QVERIFY(pattern.open(QIODevice::WriteOnly));
    pattern.write("#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
    pattern.close();
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    for (const char* name : {"glider.gl", "glider.rle", "glider.rle"}) {
        dialogs->Answers.push_back(folder.FilePath(name));
        Trigger(*window, "Open1");
    }
    QCOMPARE(ItemTexts(*window, "lbGameOfLifeList"),
             (QStringList{"Glider", "Glider (glider.rle)", "Glider (glider.rle)"}));
}

void TMainWindowTests::openRecentListsTheLastFilesAndOpensThem() {
    TTemporaryCurrentDirectory folder;
    WriteSampleModel(folder.FilePath("first.gl"), TModelKind::GameOfLife, "First");
    WriteSampleModel(folder.FilePath("second.gl"), TModelKind::GameOfLife, "Second");
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    auto* recent = window->findChild<QMenu*>(QStringLiteral("OpenRecent1"));
    QVERIFY(!recent->isEnabled());
    for (const char* name : {"first.gl", "second.gl", "first.gl"}) {
        dialogs->Answers.push_back(folder.FilePath(name));
        Trigger(*window, "Open1");
    }
    QStringList listed;
    for (const QAction* item : recent->actions())
        listed.append(item->data().toString());
    QCOMPARE(listed, (QStringList{QFileInfo(folder.FilePath("first.gl")).absoluteFilePath(),
                                  QFileInfo(folder.FilePath("second.gl")).absoluteFilePath()}));

    recent->actions().at(1)->trigger();
    QCOMPARE(ToQString(window->CurrentManager()->Caption()), "Second");
    QCOMPARE(ItemTexts(*window, "lbGameOfLifeList").size(), 4);
}

void TMainWindowTests::saveModel_data() {
    QTest::addColumn<QString>("newAction");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<int>("kind");

    QTest::newRow("Tesserine") << "Tesserine2"
                               << "Tesserine|*.tsn|" + WrittenPatterns << "*.tsn"
                               << int(TModelKind::Tesserine);
    QTest::newRow("Evolution") << "Evolution2"
                               << "Evolution|*.evo"
                               << "*.evo" << int(TModelKind::Evolution);
    QTest::newRow("Game Of Life") << "GameOfLife1"
                                  << "Game Of Life|*.gl|" + WrittenPatterns << "*.gl"
                                  << int(TModelKind::GameOfLife);
}

void TMainWindowTests::saveModel() {
    QFETCH(QString, newAction);
    QFETCH(QString, filter);
    QFETCH(QString, defaultExt);
    QFETCH(int, kind);
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    Trigger(*window, newAction.toLatin1().constData());
    TMatrixManager* model = window->CurrentManager();
    model->SetCellCode(2, 3, ccWall);
    const QString fileName = folder.FilePath("saved" + defaultExt.mid(1));
    dialogs->Answers.push_back(fileName);

    Trigger(*window, "Save1");

    QCOMPARE(dialogs->LastShown.Filter, filter);
    QCOMPARE(dialogs->LastShown.DefaultExt, defaultExt);
    QCOMPARE(dialogs->LastShown.FileName, ToQString(model->Caption()));
    std::unique_ptr<TMatrixManager> read = CreateModel(TModelKind(kind));
    LoadModelFile(*read, ToStdString(fileName));
    QCOMPARE(read->Caption(), model->Caption());
    QCOMPARE(read->PixelsMatrix(), model->PixelsMatrix());
}

// Save... proposes the caption; Save As... the file the model was opened from,
// and after a save the file saved to.
void TMainWindowTests::saveAsStartsAtTheModelsFile() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    const QString opened = folder.FilePath("opened.gl");
    WriteSampleModel(opened, TModelKind::GameOfLife, "Opened");
    window->OpenFiles({opened});
    TMatrixManager* model = window->CurrentManager();

    dialogs->Answers.push_back(std::nullopt);
    Trigger(*window, "Save1");
    QCOMPARE(dialogs->LastShown.FileName, QStringLiteral("Opened"));
    dialogs->Answers.push_back(std::nullopt);
    Trigger(*window, "SaveAs1");
    QCOMPARE(dialogs->LastShown.FileName, opened);

    const QString saved = folder.FilePath("saved.gl");
    dialogs->Answers.push_back(saved);
    Trigger(*window, "SaveAs1");
    dialogs->Answers.push_back(std::nullopt);
    Trigger(*window, "SaveAs1");
    QCOMPARE(dialogs->LastShown.FileName, saved);
    QCOMPARE(window->CurrentManager(), model);
}

void TMainWindowTests::cancelledDialogsChangeNothing() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    TMatrixManager* shown = window->CurrentManager();

    Trigger(*window, "Open1");
    Trigger(*window, "Save1");

    QCOMPARE(dialogs->ShownCount, 2);
    QCOMPARE(window->CurrentManager(), shown);
    QCOMPARE(ItemTexts(*window, "lbTesserineList").size(), 1);
    QVERIFY(QDir(folder.FilePath(".")).entryList(QDir::Files).isEmpty());
}

void TMainWindowTests::unreadableFileShowsAnErrorBox_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("exists");

    QTest::newRow("missing file") << "absent.tsn" << false;
    QTest::newRow("broken file") << "broken.tsn" << true;
    QTest::newRow("file of an unknown type") << "broken.txt" << true;
}

// The error reaches the application's error box; the lists stay as they
// were, and the window goes on working.
void TMainWindowTests::unreadableFileShowsAnErrorBox() {
    QFETCH(QString, fileName);
    QFETCH(bool, exists);
    TTemporaryCurrentDirectory folder;
    const QString filePath = folder.FilePath(fileName);
    if (exists) {
        QFile broken(filePath);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("object Form2: TTesserine\r\n  Rows = 'many'\r\nend\r\n");
    }
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    TMatrixManager* shown = window->CurrentManager();
    dialogs->Answers.push_back(filePath);
    TModalWatcher watcher;

    Trigger(*window, "Open1");

    QCOMPARE(watcher.MessageTexts.size(), 1);
    if (!exists)
        QVERIFY2(watcher.MessageTexts[0].startsWith("Cannot open file \"" + filePath + "\". "),
                 qPrintable(watcher.MessageTexts[0]));
    if (fileName.endsWith(".txt"))
        QVERIFY2(watcher.MessageTexts[0].startsWith("Unknown file type\n"),
                 qPrintable(watcher.MessageTexts[0]));
    QVERIFY2(watcher.MessageTexts[0].contains(QFileInfo(filePath).absoluteFilePath()),
             qPrintable(watcher.MessageTexts[0]));
    QCOMPARE(Inspector(*window).Inspected(), window->CurrentManager());
    QCOMPARE(ItemTexts(*window, "lbTesserineList"), QStringList{"Tesserine"});
    QCOMPARE(window->CurrentManager() == shown, fileName.endsWith(".txt"));
    ClickItem(*window, "lbTesserineList", 0);
    QCOMPARE(window->CurrentManager(), shown);
    QCOMPARE(InspectorValue(Inspector(*window), "Caption"), ToQString(shown->Caption()));
}

// A command run straight from its action, not from the event loop, still
// shows its error itself: no exception leaves it for Qt to unwind through.
void TMainWindowTests::commandErrorsStayInsideTheCommand() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    dialogs->Answers.push_back(folder.FilePath("absent.tsn"));
    TModalWatcher watcher;
    bool escaped = false;

    try {
        window->findChild<QAction*>(QStringLiteral("Open1"))->trigger();
    } catch (...) {
        escaped = true;
    }

    QVERIFY(!escaped);
    QCOMPARE(watcher.MessageTexts.size(), 1);
    QVERIFY(watcher.MessageTexts[0].startsWith(QStringLiteral("Cannot open file")));
}

void TMainWindowTests::inspectorEditWritesTheProperty_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("activeCells");

    QTest::newRow("Rows empties the grid") << "Rows"
                                           << "20" << QSize(490, 200) << 0;
    QTest::newRow("PixelSize redraws at once") << "PixelSize"
                                               << "4" << QSize(196, 196) << 1;
    QTest::newRow("a picture too large shows a notice instead") << "PixelSize"
                                                                << "256" << QSize(480, 80) << 1;
    QTest::newRow("Caption") << "Caption"
                             << "Renamed" << QSize(490, 490) << 1;
    QTest::newRow("ShowCenterLines") << "ShowCenterLines"
                                     << "True" << QSize(490, 490) << 1;
}

// The value goes in through the row's own editor, committed with Enter.
void TMainWindowTests::inspectorEditWritesTheProperty() {
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QSize, pictureSize);
    QFETCH(int, activeCells);
    TTemporaryCurrentDirectory folder;
    WriteSampleFiles(folder, {"Tesserine/a.tsn:A:0"});
    const auto window = StartWindow();
    TPropertyInspector& grid = Inspector(*window);

    EditInInspector(grid, property, value);

    QTRY_COMPARE(InspectorValue(grid, property), value);
    QCOMPARE(window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"))->size(),
             pictureSize);
    QCOMPARE(LabelText(*window, "lbPixelsCount"), QString::number(activeCells));
}

void TMainWindowTests::inspectorShowsRefusedValueInAnErrorBox() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TPropertyInspector& grid = Inspector(*window);
    const QModelIndex cell = grid.model()->index(InspectorRow(grid, "Rows"), 1);
    TModalWatcher watcher;

    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* spinBox = grid.findChild<QSpinBox*>();
    QVERIFY(spinBox);
    spinBox->setValue(5000);
    QTest::keyClick(spinBox, Qt::Key_Return);

    QTRY_COMPARE(watcher.MessageTexts.size(), 1);
    QCOMPARE(window->CurrentManager()->Rows(), 49);
    QCOMPARE(InspectorValue(grid, "Rows"), QStringLiteral("49"));
    QTRY_COMPARE(grid.horizontalScrollBar()->value(), 0);
    QCOMPARE(grid.visualRect(grid.model()->index(0, 0)).left(), 0);
}

void TMainWindowTests::inspectorEditsCommentsInADialog() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TPropertyInspector& grid = Inspector(*window);
    const QModelIndex cell = grid.model()->index(InspectorRow(grid, "Comments"), 1);
    TModalWatcher watcher([](QWidget& Dialog) {
        Dialog.findChild<QPlainTextEdit*>()->setPlainText("first line\nsecond line");
        static_cast<QDialog&>(Dialog).accept();
    });

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());

    QTRY_COMPARE(window->CurrentManager()->Comments(),
                 (std::vector<std::string>{"first line", "second line"}));
}

// Centre lines, caption and comments show as soon as they are written, and
// a recording gets no frame for them.
void TMainWindowTests::inspectorEditsShowAtOnceWithoutAFrame() {
    TTemporaryCurrentDirectory folder;
    WriteSampleFiles(folder, {"Tesserine/a.tsn:A:0"});
    const auto window = StartWindow();
    TPropertyInspector& grid = Inspector(*window);
    auto* panel = window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"));
    const QPoint centre(245, 245);
    QCOMPARE(panel->grab().toImage().pixelColor(centre), QColor(Qt::white));
    Trigger(*window, "BeginAnimation1");

    EditInInspector(grid, "ShowCenterLines", "True");
    QTRY_COMPARE(InspectorValue(grid, "ShowCenterLines"), QStringLiteral("True"));
    QCOMPARE(panel->grab().toImage().pixelColor(centre), QColor(250, 200, 200));

    EditInInspector(grid, "Caption", "Renamed");
    QTRY_COMPARE(ItemTexts(*window, "lbTesserineList"), QStringList{"Renamed"});

    TModalWatcher watcher([](QWidget& Dialog) {
        Dialog.findChild<QPlainTextEdit*>()->setPlainText("a new comment");
        static_cast<QDialog&>(Dialog).accept();
    });
    const QModelIndex comments = grid.model()->index(InspectorRow(grid, "Comments"), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(comments).center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(comments).center());
    QTRY_COMPARE(window->findChild<QPlainTextEdit*>(QStringLiteral("mComments"))->toPlainText(),
                 QStringLiteral("a new comment"));

    QCOMPARE(int(window->GifRecorder().WorkingGif()->FrameList.size()), 1);
}

// The model shown at start and a model opened from a file show their
// comments and the inspector without its Name row at once, as a model
// picked from a list does.
void TMainWindowTests::startAndOpenShowTheModelsCommentsWithoutANameRow() {
    TTemporaryCurrentDirectory folder;
    for (const QString& name :
         {QStringLiteral("Tesserine/First.tsn"), QStringLiteral("Opened.gl")}) {
        std::unique_ptr<TMatrixManager> model = CreateModel(
            name.endsWith(QStringLiteral(".gl")) ? TModelKind::GameOfLife : TModelKind::Tesserine);
        model->SetComments({ToStdString(name) + " comment"});
        QDir().mkpath(QFileInfo(folder.FilePath(name)).path());
        SaveModelFile(*model, ToStdString(folder.FilePath(name)));
    }
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    const auto* comments = window->findChild<QPlainTextEdit*>(QStringLiteral("mComments"));
    QCOMPARE(comments->toPlainText(), QStringLiteral("Tesserine/First.tsn comment"));
    QCOMPARE(InspectorRow(Inspector(*window), QStringLiteral("Name")), -1);

    dialogs->Answers.push_back(folder.FilePath(QStringLiteral("Opened.gl")));
    Trigger(*window, "Open1");
    QCOMPARE(comments->toPlainText(), QStringLiteral("Opened.gl comment"));
    QCOMPARE(InspectorRow(Inspector(*window), QStringLiteral("Name")), -1);
}

// Active tool: a press and a drag across two neighbouring cells make three
// Active cells and the new first state; Move tool: a click makes a move.
void TMainWindowTests::mouseDrawsCellsAndMakesMoves() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    auto* panel = window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"));
    TMatrixManager& model = *window->CurrentManager();
    SelectTool(*window, 1);

    SendMouse(panel, QEvent::MouseButtonPress, {25, 35}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(panel, QEvent::MouseMove, {35, 35}, Qt::NoButton, Qt::LeftButton);
    SendMouse(panel, QEvent::MouseMove, {45, 36}, Qt::NoButton, Qt::LeftButton);
    SendMouse(panel, QEvent::MouseButtonRelease, {45, 36}, Qt::LeftButton, Qt::NoButton);

    for (int column = 2; column <= 4; ++column)
        QCOMPARE(model.CellCode(3, column), ccActive);
    QCOMPARE(model.FirstMatrix(), model.PixelsMatrix());
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("0"));

    SelectTool(*window, 3);
    QTest::mouseClick(panel, Qt::LeftButton, {}, {5, 5});
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("1"));
    QTest::mouseClick(Button(*window, "Back"), Qt::LeftButton);
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("0"));
}

// The buttons keep their height at every scale, so their group grows to hold
// them and what stands below moves down.
void TMainWindowTests::everyButtonIsFullyVisible() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    auto* group = window->findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
    int bottom = 0;
    for (int index = 0; index < group->Count(); ++index) {
        const QRect button = group->Button(index)->geometry();
        QVERIFY2(group->rect().contains(button), qPrintable(group->Button(index)->text()));
        QCOMPARE(button.height(), TButtonGroup::ButtonHeight);
        QVERIFY(button.top() >= bottom);
        bottom = button.bottom() + 1;
    }
    const QPoint labelTop = window->findChild<QLabel*>(QStringLiteral("Label1"))->pos();
    QVERIFY(labelTop.y() >= group->geometry().bottom());
}

// The headless screen is 800 x 600, smaller than the window's design: the
// window fits it, the lists share their column by their items, the empty
// comment pane leaves the grid its height, and with the chart open the
// inspector's last row can still be scrolled to.
void TMainWindowTests::everythingIsReachableOnASmallScreen() {
    TTemporaryCurrentDirectory folder;
    QStringList files{"Tesserine/a.tsn:A:0"};
    for (int index = 0; index < 12; ++index)
        files.append(QStringLiteral("GameOfLife/g%1.gl:G%1:0").arg(index));
    WriteSampleFiles(folder, files);
    const auto window = StartWindow();
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(window->height() <= screen.height() && window->width() <= screen.width());

    TModelListBox* tesserine = ListBox(*window, "lbTesserineList");
    TModelListBox* gameOfLife = ListBox(*window, "lbGameOfLifeList");
    QVERIFY(gameOfLife->height() > 2 * tesserine->height());
    QVERIFY(ListBox(*window, "lbEvolutionList")->height() >= 3 * tesserine->sizeHintForRow(0));

    window->CurrentManager()->SetComments({});
    ClickItem(*window, "lbTesserineList", 0);
    auto* comments = window->findChild<QPlainTextEdit*>(QStringLiteral("mComments"));
    auto* grid = window->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    QVERIFY2(comments->height() < grid->height() / 3,
             qPrintable(QStringLiteral("%1 / %2").arg(comments->height()).arg(grid->height())));

    Trigger(*window, "Population1");
    QTRY_VERIFY(window->findChild<QWidget*>(QStringLiteral("dkPopulation"))->isVisible());
    auto* column = window->findChild<QScrollArea*>(QStringLiteral("sbEditor"));
    TPropertyInspector& inspector = Inspector(*window);
    column->ensureWidgetVisible(&inspector, 0, 0);
    const QRect shown(inspector.mapTo(column->viewport(), QPoint(0, 0)), inspector.size());
    QVERIFY(column->viewport()->rect().contains(shown.bottomLeft()));
}

void TMainWindowTests::dialogsNeverOpenInKernelFolders_data() {
    QTest::addColumn<QString>("lastFolder");
    QTest::addColumn<QString>("startFolder");

    const QString home = QDir::homePath();
    const QString here = QDir::currentPath();
    QTest::newRow("none chosen yet") << QString() << QString();
    QTest::newRow("a normal folder") << here << here;
    QTest::newRow("/proc") << "/proc" << home;
    QTest::newRow("inside /proc") << "/proc/self" << home;
    QTest::newRow("/sys") << "/sys/kernel" << home;
    QTest::newRow("/dev") << "/dev" << home;
    QTest::newRow("a folder that is gone") << here + "/gone" << home;
}

// After a failed save into /proc the next dialog hung listing that folder.
void TMainWindowTests::dialogsNeverOpenInKernelFolders() {
    QFETCH(QString, lastFolder);
    QFETCH(QString, startFolder);
    QCOMPARE(DialogStartFolder(lastFolder), startFolder);
}

void TMainWindowTests::saveTypeDecidesTheExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("exists");

    QTest::newRow("no extension, model type") << "glider" << 0 << "glider.gl" << false;
    QTest::newRow("no extension, RLE") << "glider" << 1 << "glider.rle" << false;
    QTest::newRow("model extension, then RLE") << "glider.gl" << 1 << "glider.rle" << false;
    QTest::newRow("a dot in the name, RLE") << "gun v1.5" << 1 << "gun v1.5.rle" << false;
    QTest::newRow("a dot in the name, model type") << "gun v1.5" << 0 << "gun v1.5.gl" << false;
    QTest::newRow("typed extension kept") << "glider.cells" << 0 << "glider.cells" << false;
    QTest::newRow("replacing asks first") << "glider" << 1 << "glider.rle" << true;
}

// Drives the toolkit's own Save dialog as a user does: types the name, then
// picks the type from the list with the keyboard, then presses Return.
void TMainWindowTests::saveTypeDecidesTheExtension() {
    QFETCH(QString, typed);
    QFETCH(int, type);
    QFETCH(QString, saved);
    QFETCH(bool, exists);
    TTemporaryCurrentDirectory folder;
    if (exists)
        WriteSampleModel(folder.FilePath(saved), TModelKind::GameOfLife, QStringLiteral("Old"));
    TStandardFileDialogs dialogs;
    TFileDialogSettings settings{QStringLiteral("Game Of Life|*.gl|RLE|*.rle|Plaintext|*.cells"),
                                 QStringLiteral("*.gl"), folder.FilePath(QStringLiteral("Glider"))};
    TModalWatcher watcher([&typed, type](QWidget& Dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(&Dialog);
        if (!fileDialog || !fileDialog->isVisible())
            return;
        auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        name->setText(typed);
        for (int step = 0; step < type; ++step)
            QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClick(name, Qt::Key_Return);
    });
    watcher.Answer = QMessageBox::Yes;
    QVERIFY(dialogs.ExecuteSave(nullptr, settings));
    QCOMPARE(QFileInfo(settings.FileName).fileName(), saved);
    QCOMPARE(watcher.MessageTexts.size(), exists ? 1 : 0);
}

void TMainWindowTests::closingAsksAboutUnsavedWork_data() {
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("closes");

    const int save = QMessageBox::Save;
    const int discard = QMessageBox::Discard;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("moves alone are no edit") << "move" << cancel << 0 << true;
    QTest::newRow("a saved model is no edit") << "saved" << cancel << 0 << true;
    QTest::newRow("new model, Cancel") << "new" << cancel << 1 << false;
    QTest::newRow("new model, Discard") << "new" << discard << 1 << true;
    QTest::newRow("drawn model, Save") << "draw" << save << 1 << true;
    QTest::newRow("inspector edit, Cancel") << "inspector" << cancel << 1 << false;
    QTest::newRow("recorded frames, Discard") << "record" << discard << 1 << true;
    QTest::newRow("recorded frames, Save") << "record" << save << 1 << true;
}

// Exit asks about hand-made work that closing would lose: Save saves it (and
// closes), Discard closes, Cancel keeps the window.
void TMainWindowTests::closingAsksAboutUnsavedWork() {
    QFETCH(QString, work);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, closes);
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    const QString savedFile = folder.FilePath(work == "record" ? "kept.gif" : "kept.tsn");
    if (work == "move") {
        QTest::mouseClick(Button(*window, "Move"), Qt::LeftButton);
    } else if (work == "saved" || work == "draw") {
        SelectTool(*window, 1);
        auto* panel = window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"));
        QTest::mouseClick(panel, Qt::LeftButton, {}, {25, 25});
        if (work == "saved") {
            dialogs->Answers.push_back(folder.FilePath("first.tsn"));
            Trigger(*window, "Save1");
        }
    } else if (work == "new") {
        Trigger(*window, "GameOfLife1");
    } else if (work == "inspector") {
        EditInInspector(Inspector(*window), "Caption", "Renamed");
        QTRY_COMPARE(InspectorValue(Inspector(*window), "Caption"), QStringLiteral("Renamed"));
    } else if (work == "record") {
        Trigger(*window, "BeginAnimation1");
    }
    dialogs->Answers.push_back(savedFile);
    TModalWatcher watcher;
    watcher.Answer = QMessageBox::StandardButton(answer);

    Trigger(*window, "Exit1");

    QCOMPARE(watcher.MessageTexts.size(), questions);
    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(QFileInfo::exists(savedFile), answer == QMessageBox::Save);
}

TESSERINE_WINDOW_TEST_MAIN(TMainWindowTests)

#include "MainWindowTests.moc"
