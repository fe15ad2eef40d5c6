#include "Main.h"
#include "ModelFile.h"
#include "ModelFileKind.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TMatrixPanelWidget.h"
#include "TModelListBox.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "TextConversion.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
    void saveModel_data();
    void saveModel();
    void cancelledDialogsChangeNothing();
    void unreadableFileShowsAnErrorBox_data();
    void unreadableFileShowsAnErrorBox();
    void commandErrorsStayInsideTheCommand();
    void inspectorEditWritesTheProperty_data();
    void inspectorEditWritesTheProperty();
    void inspectorShowsRefusedValueInAnErrorBox();
    void inspectorEditsCommentsInADialog();
    void mouseDrawsCellsAndMakesMoves();
};

namespace {

TModelListBox* ListBox(TForm2& Window, const QString& Name) {
    return Window.findChild<TModelListBox*>(Name);
}

QStringList ItemTexts(TForm2& Window, const QString& Name) {
    QStringList Texts;
    TModelListBox* List = ListBox(Window, Name);
    for (int Row = 0; Row < List->count(); ++Row)
        Texts.append(List->item(Row)->text());
    return Texts;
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
    TButtonGroup* Group = Window.findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
    for (int Index = 0; Index < Group->Count(); ++Index)
        if (Group->Button(Index)->text() == Caption)
            return Group->Button(Index);
    return nullptr;
}

void ClickItem(TForm2& Window, const QString& ListName, int Row) {
    TModelListBox* List = ListBox(Window, ListName);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                      List->visualItemRect(List->item(Row)).center());
}

// "Tesserine/a.tsn:A:1" is a Tesserine model captioned A with Tag 1;
// "Evolution/b.evo:!" a file that is no model.
void WriteSampleFiles(const TTemporaryCurrentDirectory& Folder, const QStringList& Files) {
    for (const QString& File : Files) {
        const QStringList Parts = File.split(QLatin1Char(':'));
        const QString FileName = Folder.FilePath(Parts[0]);
        if (Parts[1] == QStringLiteral("!")) {
            QDir().mkpath(QFileInfo(FileName).path());
            QFile Broken(FileName);
            QVERIFY(Broken.open(QIODevice::WriteOnly));
            Broken.write("this is no model\r\n");
            continue;
        }
        WriteSampleModel(FileName, *ModelKindOfFileName(ToStdString(FileName)), Parts[1],
                         Parts[2].toInt());
    }
}

// Clicks the radio item on its indicator, the part of it that takes clicks.
void SelectTool(TForm2& Window, int Index) {
    QRadioButton* Item = CellTypes(Window).findChildren<QRadioButton*>().at(Index);
    QTest::mouseClick(Item, Qt::LeftButton, {}, QPoint(6, Item->height() / 2));
    QCOMPARE(CellTypes(Window).ItemIndex(), Index);
}

void SendMouse(QWidget* Widget, QEvent::Type Type, QPoint Position, Qt::MouseButton Button,
               Qt::MouseButtons Held) {
    QMouseEvent Event(Type, Position, Widget->mapToGlobal(Position), Button, Held, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Event);
}

} // namespace

void TMainWindowTests::startsWithTheSampleLibraries_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("tesserine");
    QTest::addColumn<QStringList>("evolution");
    QTest::addColumn<QStringList>("gameOfLife");
    QTest::addColumn<QString>("skipped");

    const QStringList Fallback{QStringLiteral("Tesserine")};
    QTest::newRow("no sample folders")
        << QStringList() << Fallback << QStringList() << QStringList() << QString();
    QTest::newRow("tags order the Tesserine list only")
        << QStringList{"Tesserine/a.tsn:A:0",  "Tesserine/b.tsn:B:1",  "Tesserine/c.tsn:C:0",
                       "Evolution/a.evo:E2:0", "Evolution/b.evo:E1:1", "GameOfLife/g.gl:G1:0"}
        << QStringList{"B", "A", "C"} << QStringList{"E2", "E1"} << QStringList{"G1"} << QString();
    QTest::newRow("a tag too large skips its sample")
        << QStringList{"Tesserine/a.tsn:A:2", "Evolution/e.evo:E1:0"} << Fallback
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
        << QStringList{"Evolution/e.evo:E1:0"} << Fallback << QStringList{"E1"} << QStringList()
        << QString();
}

void TMainWindowTests::startsWithTheSampleLibraries() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, tesserine);
    QFETCH(QStringList, evolution);
    QFETCH(QStringList, gameOfLife);
    QFETCH(QString, skipped);
    TTemporaryCurrentDirectory Folder;
    WriteSampleFiles(Folder, files);
    const auto Window = StartWindow();
    const QString shown = Window->statusBar()->currentMessage();
    if (skipped.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(shown.startsWith("Sample " + Folder.FilePath(skipped) + " skipped: "),
                 qPrintable(shown));

    QCOMPARE(ItemTexts(*Window, "lbTesserineList"), tesserine);
    QCOMPARE(ItemTexts(*Window, "lbEvolutionList"), evolution);
    QCOMPARE(ItemTexts(*Window, "lbGameOfLifeList"), gameOfLife);
    TModelListBox* Tesserine = ListBox(*Window, "lbTesserineList");
    TMatrixManager* First = Tesserine->Models().Item(0).Model.get();
    QCOMPARE(Tesserine->currentRow(), 0);
    QCOMPARE(Window->CurrentManager(), First);
    QCOMPARE(Inspector(*Window).Inspected(), First);
    QCOMPARE(First->FirstMatrix(), First->PixelsMatrix());
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("0"));
    QCOMPARE(LabelText(*Window, "lbPixelsCount"), QString::number(First->ActivePixelsCount()));
    QVERIFY(InspectorRow(Inspector(*Window), "Name") >= 0);
    QCOMPARE(CellTypes(*Window).ItemIndex(), 3);
    const auto* Panel = Window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"));
    QCOMPARE(Panel->size(), QSize(490, 490));
}

void TMainWindowTests::listClickShowsEachModelAsItWasLeft() {
    TTemporaryCurrentDirectory Folder;
    WriteSampleFiles(Folder, {"Tesserine/a.tsn:A:0", "Tesserine/b.tsn:B:0"});
    const auto Window = StartWindow();

    ClickItem(*Window, "lbTesserineList", 1);
    QCOMPARE(ToQString(Window->CurrentManager()->Caption()), QStringLiteral("B"));
    QTest::mouseClick(Button(*Window, "Move"), Qt::LeftButton);
    QTest::mouseClick(Button(*Window, "Move"), Qt::LeftButton);
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("2"));

    ClickItem(*Window, "lbTesserineList", 0);
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("0"));
    QCOMPARE(InspectorValue(Inspector(*Window), "Caption"), QStringLiteral("A"));
    QCOMPARE(InspectorRow(Inspector(*Window), "Name"), -1);

    ClickItem(*Window, "lbTesserineList", 1);
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("2"));
    QCOMPARE(InspectorValue(Inspector(*Window), "Caption"), QStringLiteral("B"));
    QCOMPARE(CellTypes(*Window).ItemIndex(), 3);
}

// Switching lists, New and Open leave no earlier item highlighted.
void TMainWindowTests::onlyTheShownModelIsHighlighted() {
    TTemporaryCurrentDirectory Folder;
    WriteSampleFiles(Folder, {"Tesserine/a.tsn:A:0", "Tesserine/b.tsn:B:0", "GameOfLife/g.gl:G:0"});
    WriteSampleModel(Folder.FilePath("opened.tsn"), TModelKind::Tesserine, "Opened");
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

    dialogs->Answers.push_back(Folder.FilePath("opened.tsn"));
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
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    CellTypes(*Window).SetItemIndex(toolBefore);
    TModelListBox* List = ListBox(*Window, list);

    Trigger(*Window, action.toLatin1().constData());

    QCOMPARE(List->count(), list == "lbTesserineList" ? 2 : 1);
    TMatrixManager* Model = List->Models().Item(List->count() - 1).Model.get();
    QCOMPARE(Window->CurrentManager(), Model);
    QCOMPARE(List->item(List->count() - 1)->text(), ToQString(Model->Caption()));
    QCOMPARE(List->currentRow(), List->count() - 1);
    QCOMPARE(SelectedCount(*Window), 1);
    QCOMPARE(Inspector(*Window).Inspected(), Model);
    QCOMPARE(InspectorRow(Inspector(*Window), "Name"), -1);
    QCOMPARE(CellTypes(*Window).ItemIndex(), toolAfter);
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
    QTest::newRow("another extension reads into the model shown")
        << "notes.txt" << int(TModelKind::Tesserine) << "TTesserine"
        << "";
}

void TMainWindowTests::openModel() {
    QFETCH(QString, fileName);
    QFETCH(int, writtenKind);
    QFETCH(QString, className);
    QFETCH(QString, list);
    TTemporaryCurrentDirectory Folder;
    WriteSampleModel(Folder.FilePath(fileName), TModelKind(writtenKind), "Opened");
    TScriptedFileDialogs* Dialogs = nullptr;
    const auto Window = StartWindow(&Dialogs);
    TMatrixManager* Shown = Window->CurrentManager();
    Dialogs->Answers.push_back(Folder.FilePath(fileName));

    Trigger(*Window, "Open1");

    QCOMPARE(Dialogs->LastShown.Filter,
             QStringLiteral(
                 "Supported|*.tsn;*.evo;*.gl|Tesserine|*.tsn|Evolution|*.evo|Game Of Life|*.gl"));
    TMatrixManager* Model = Window->CurrentManager();
    QCOMPARE(QString::fromLatin1(Model->ClassName()), className);
    QCOMPARE(ToQString(Model->Caption()), QStringLiteral("Opened"));
    QCOMPARE(Model->CellCode(1, 1), ccActive);
    QCOMPARE(Model->FirstMatrix(), Model->PixelsMatrix());
    QCOMPARE(Inspector(*Window).Inspected(), Model);
    QCOMPARE(ItemTexts(*Window, "lbTesserineList").size(), list == "lbTesserineList" ? 2 : 1);
    if (list.isEmpty()) {
        QCOMPARE(Model, Shown);
        return;
    }
    TModelListBox* Kind = ListBox(*Window, list);
    QCOMPARE(Kind->Models().Item(Kind->count() - 1).Model.get(), Model);
    QCOMPARE(Kind->item(Kind->count() - 1)->text(), QStringLiteral("Opened"));
    QCOMPARE(Kind->SelectedModel(), Model);
    QCOMPARE(SelectedCount(*Window), 1);
}

void TMainWindowTests::saveModel_data() {
    QTest::addColumn<QString>("newAction");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<int>("kind");

    QTest::newRow("Tesserine") << "Tesserine2"
                               << "Tesserine|*.tsn"
                               << "*.tsn" << int(TModelKind::Tesserine);
    QTest::newRow("Evolution") << "Evolution2"
                               << "Evolution|*.evo"
                               << "*.evo" << int(TModelKind::Evolution);
    QTest::newRow("Game Of Life") << "GameOfLife1"
                                  << "Game Of Life|*.gl"
                                  << "*.gl" << int(TModelKind::GameOfLife);
}

void TMainWindowTests::saveModel() {
    QFETCH(QString, newAction);
    QFETCH(QString, filter);
    QFETCH(QString, defaultExt);
    QFETCH(int, kind);
    TTemporaryCurrentDirectory Folder;
    TScriptedFileDialogs* Dialogs = nullptr;
    const auto Window = StartWindow(&Dialogs);
    Trigger(*Window, newAction.toLatin1().constData());
    TMatrixManager* Model = Window->CurrentManager();
    Model->SetCellCode(2, 3, ccWall);
    const QString FileName = Folder.FilePath("saved" + defaultExt.mid(1));
    Dialogs->Answers.push_back(FileName);

    Trigger(*Window, "Save1");

    QCOMPARE(Dialogs->LastShown.Filter, filter);
    QCOMPARE(Dialogs->LastShown.DefaultExt, defaultExt);
    QCOMPARE(Dialogs->LastShown.FileName, ToQString(Model->Caption()));
    std::unique_ptr<TMatrixManager> Read = CreateModel(TModelKind(kind));
    LoadModelFile(*Read, ToStdString(FileName));
    QCOMPARE(Read->Caption(), Model->Caption());
    QCOMPARE(Read->PixelsMatrix(), Model->PixelsMatrix());
}

void TMainWindowTests::cancelledDialogsChangeNothing() {
    TTemporaryCurrentDirectory Folder;
    TScriptedFileDialogs* Dialogs = nullptr;
    const auto Window = StartWindow(&Dialogs);
    TMatrixManager* Shown = Window->CurrentManager();

    Trigger(*Window, "Open1");
    Trigger(*Window, "Save1");

    QCOMPARE(Dialogs->ShownCount, 2);
    QCOMPARE(Window->CurrentManager(), Shown);
    QCOMPARE(ItemTexts(*Window, "lbTesserineList").size(), 1);
    QVERIFY(QDir(Folder.FilePath(".")).entryList(QDir::Files).isEmpty());
}

void TMainWindowTests::unreadableFileShowsAnErrorBox_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("exists");

    QTest::newRow("missing file") << "absent.tsn" << false;
    QTest::newRow("broken file") << "broken.tsn" << true;
    QTest::newRow("broken file of another extension") << "broken.txt" << true;
}

// The error reaches the application's error box; the lists stay as they
// were, and the window goes on working.
void TMainWindowTests::unreadableFileShowsAnErrorBox() {
    QFETCH(QString, fileName);
    QFETCH(bool, exists);
    TTemporaryCurrentDirectory Folder;
    const QString FileName = Folder.FilePath(fileName);
    if (exists) {
        QFile Broken(FileName);
        QVERIFY(Broken.open(QIODevice::WriteOnly));
        Broken.write("object Form2: TTesserine\r\n  Rows = 'many'\r\nend\r\n");
    }
    TScriptedFileDialogs* Dialogs = nullptr;
    const auto Window = StartWindow(&Dialogs);
    TMatrixManager* Shown = Window->CurrentManager();
    Dialogs->Answers.push_back(FileName);
    TModalWatcher Watcher;

    Trigger(*Window, "Open1");

    QCOMPARE(Watcher.MessageTexts.size(), 1);
    if (!exists)
        QVERIFY2(Watcher.MessageTexts[0].startsWith("Cannot open file \"" + FileName + "\". "),
                 qPrintable(Watcher.MessageTexts[0]));
    QCOMPARE(ItemTexts(*Window, "lbTesserineList"), QStringList{"Tesserine"});
    QCOMPARE(Window->CurrentManager() == Shown, fileName.endsWith(".txt"));
    ClickItem(*Window, "lbTesserineList", 0);
    QCOMPARE(Window->CurrentManager(), Shown);
    QCOMPARE(InspectorValue(Inspector(*Window), "Caption"), ToQString(Shown->Caption()));
}

// A command run straight from its action, not from the event loop, still
// shows its error itself: no exception leaves it for Qt to unwind through.
void TMainWindowTests::commandErrorsStayInsideTheCommand() {
    TTemporaryCurrentDirectory Folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    dialogs->Answers.push_back(Folder.FilePath("absent.tsn"));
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
    TTemporaryCurrentDirectory Folder;
    WriteSampleFiles(Folder, {"Tesserine/a.tsn:A:0"});
    const auto Window = StartWindow();
    TPropertyInspector& Grid = Inspector(*Window);
    const QModelIndex Cell = Grid.model()->index(InspectorRow(Grid, property), 1);

    Grid.setCurrentIndex(Cell);
    Grid.edit(Cell);
    QWidget* Editor = nullptr;
    if (auto* SpinBox = Grid.findChild<QSpinBox*>()) {
        SpinBox->setValue(value.toInt());
        Editor = SpinBox;
    } else if (auto* ComboBox = Grid.findChild<QComboBox*>()) {
        ComboBox->setCurrentText(value);
        Editor = ComboBox;
    } else if (auto* LineEdit = Grid.findChild<QLineEdit*>()) {
        LineEdit->setText(value);
        Editor = LineEdit;
    }
    QVERIFY(Editor);
    QTest::keyClick(Editor, Qt::Key_Return);

    QTRY_COMPARE(InspectorValue(Grid, property), value);
    QCOMPARE(Window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"))->size(),
             pictureSize);
    QCOMPARE(LabelText(*Window, "lbPixelsCount"), QString::number(activeCells));
}

void TMainWindowTests::inspectorShowsRefusedValueInAnErrorBox() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    TPropertyInspector& Grid = Inspector(*Window);
    const QModelIndex Cell = Grid.model()->index(InspectorRow(Grid, "Rows"), 1);
    TModalWatcher Watcher;

    Grid.setCurrentIndex(Cell);
    Grid.edit(Cell);
    auto* SpinBox = Grid.findChild<QSpinBox*>();
    QVERIFY(SpinBox);
    SpinBox->setValue(5000);
    QTest::keyClick(SpinBox, Qt::Key_Return);

    QTRY_COMPARE(Watcher.MessageTexts.size(), 1);
    QCOMPARE(Window->CurrentManager()->Rows(), 49);
    QCOMPARE(InspectorValue(Grid, "Rows"), QStringLiteral("49"));
}

void TMainWindowTests::inspectorEditsCommentsInADialog() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    TPropertyInspector& Grid = Inspector(*Window);
    const QModelIndex Cell = Grid.model()->index(InspectorRow(Grid, "Comments"), 1);
    TModalWatcher Watcher([](QWidget& Dialog) {
        Dialog.findChild<QPlainTextEdit*>()->setPlainText("first line\nsecond line");
        static_cast<QDialog&>(Dialog).accept();
    });

    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, Grid.visualRect(Cell).center());
    QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, {}, Grid.visualRect(Cell).center());

    QTRY_COMPARE(Window->CurrentManager()->Comments(),
                 (std::vector<std::string>{"first line", "second line"}));
}

// Active tool: a press and a drag across two neighbouring cells make three
// Active cells and the new first state; Move tool: a click makes a move.
void TMainWindowTests::mouseDrawsCellsAndMakesMoves() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    auto* Panel = Window->findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"));
    TMatrixManager& Model = *Window->CurrentManager();
    SelectTool(*Window, 1);

    SendMouse(Panel, QEvent::MouseButtonPress, {25, 35}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Panel, QEvent::MouseMove, {35, 35}, Qt::NoButton, Qt::LeftButton);
    SendMouse(Panel, QEvent::MouseMove, {45, 36}, Qt::NoButton, Qt::LeftButton);
    SendMouse(Panel, QEvent::MouseButtonRelease, {45, 36}, Qt::LeftButton, Qt::NoButton);

    for (int Column = 2; Column <= 4; ++Column)
        QCOMPARE(Model.CellCode(3, Column), ccActive);
    QCOMPARE(Model.FirstMatrix(), Model.PixelsMatrix());
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("0"));

    SelectTool(*Window, 3);
    QTest::mouseClick(Panel, Qt::LeftButton, {}, {5, 5});
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("1"));
    QTest::mouseClick(Button(*Window, "Back"), Qt::LeftButton);
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("0"));
}

TESSERINE_WINDOW_TEST_MAIN(TMainWindowTests)

#include "MainWindowTests.moc"
