#include "GIFImage.h"
#include "Main.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TModelListBox.h"
#include "TPropertyInspector.h"
#include "TextConversion.h"
#include "WindowTestKit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The simulation controls and the run loop, reordering the buttons, and the
// GIF commands with their recording modes.
class TRunAndGifTests : public QObject {
    Q_OBJECT

private slots:
    void runGetsFasterOneRungPerPress_data();
    void runGetsFasterOneRungPerPress();
    void tesserineRunStopsAtItsFirstState();
    void showingAModelAtItsFirstStateEndsTheRun();
    void closingTheWindowEndsTheRun();
    void firstAndClearRestoreTheGrid();
    void clearShowsTheResetMoveCounter();
    void commandDuringAPauseEndsTheRunAtTheFirstState();
    void draggedRunButtonKeepsItsBinding();
    void gifCommandsFollowTheModeTable_data();
    void gifCommandsFollowTheModeTable();
    void failedGifSaveKeepsTheRecording();
    void gifSaveProposesAGifName();
};

namespace {

TButtonGroup& Buttons(TForm2& Window) {
    return *Window.findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
}

QPushButton* Button(TForm2& Window, const QString& Caption) {
    for (int Index = 0; Index < Buttons(Window).Count(); ++Index)
        if (Buttons(Window).Button(Index)->text() == Caption)
            return Buttons(Window).Button(Index);
    return nullptr;
}

void Click(QPushButton* Button) {
    QTest::mouseClick(Button, Qt::LeftButton);
}

QString LabelText(TForm2& Window, const QString& Name) {
    return Window.findChild<QLabel*>(Name)->text();
}

bool InspectorEnabled(TForm2& Window) {
    return Window.findChild<TPropertyInspector*>(QStringLiteral("FInspector"))->isEnabled();
}

// How the window looks while a run goes on.
struct TRunView {
    int Delay = -1;
    bool Running = false;
    bool InspectorEnabled = true;
    QStringList Captions;
};

TRunView RunView(TForm2& Window) {
    TRunView View{Window.Delay(), Window.Running(), InspectorEnabled(Window), {}};
    for (int Index = 0; Index < Buttons(Window).Count(); ++Index)
        View.Captions.append(Buttons(Window).Button(Index)->text());
    return View;
}

int WorkingFrames(const TForm2& Window) {
    const TGIFImage* Working = Window.GifRecorder().WorkingGif();
    return Working ? int(Working->FrameList.size()) : -1;
}

} // namespace

void TRunAndGifTests::runGetsFasterOneRungPerPress_data() {
    QTest::addColumn<QString>("newAction");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("delay");

    QTest::newRow("Game Of Life starts at 300 ms") << "GameOfLife1" << 1 << 300;
    QTest::newRow("second press") << "GameOfLife1" << 2 << 100;
    QTest::newRow("third press") << "GameOfLife1" << 3 << 30;
    QTest::newRow("fourth press") << "GameOfLife1" << 4 << 10;
    QTest::newRow("fifth press") << "GameOfLife1" << 5 << 0;
    QTest::newRow("no faster than no pause") << "GameOfLife1" << 7 << 0;
    QTest::newRow("Evolution starts at 10 ms") << "Evolution2" << 1 << 10;
    QTest::newRow("Evolution second press") << "Evolution2" << 2 << 0;
}

// Every press after the first comes while the run goes on; a second run
// starts at the start value again.
void TRunAndGifTests::runGetsFasterOneRungPerPress() {
    QFETCH(QString, newAction);
    QFETCH(int, presses);
    QFETCH(int, delay);
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    Trigger(*Window, newAction.toLatin1().constData());
    QPushButton* Run = Button(*Window, "Run!");
    TRunWatchdog Watchdog(*Window);
    TRunView During;
    Later([&] {
        for (int Press = 1; Press < presses; ++Press)
            Click(Run);
        During = RunView(*Window);
        Click(Button(*Window, "Stop"));
    });

    Click(Run);

    QCOMPARE(During.Delay, delay);
    QVERIFY(During.Running);
    QVERIFY(!During.InspectorEnabled);
    QCOMPARE(During.Captions.count("Faster"), 1);
    QCOMPARE(During.Captions.at(4), QStringLiteral("Faster"));
    QVERIFY(!Window->Running());
    QVERIFY(InspectorEnabled(*Window));
    QCOMPARE(Run->text(), QStringLiteral("Run!"));

    Later([&] {
        During = RunView(*Window);
        Click(Button(*Window, "Stop"));
    });
    Click(Run);
    QCOMPARE(During.Delay, newAction == "Evolution2" ? 10 : 300);
    QVERIFY(!Watchdog.Fired);
}

// The start-up model has an empty first state, so its first move returns
// to it.
void TRunAndGifTests::tesserineRunStopsAtItsFirstState() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    TMatrixManager& Model = *Window->CurrentManager();
    const std::size_t HistoryBefore = Model.HistoryCount();
    TRunWatchdog Watchdog(*Window);

    Click(Button(*Window, "Run!"));

    QVERIFY(!Watchdog.Fired);
    QVERIFY(!Window->Running());
    QCOMPARE(Model.HistoryCount(), HistoryBefore + 1);
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("0"));
    QCOMPARE(Button(*Window, "Run!"), Buttons(*Window).Button(4));
    QVERIFY(InspectorEnabled(*Window));
}

void TRunAndGifTests::showingAModelAtItsFirstStateEndsTheRun() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    TMatrixManager* Tesserine = Window->CurrentManager();
    const std::size_t HistoryBefore = Tesserine->HistoryCount();
    Trigger(*Window, "GameOfLife1");
    TRunWatchdog Watchdog(*Window);
    Later([&] {
        auto* List = Window->findChild<TModelListBox*>(QStringLiteral("lbTesserineList"));
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                          List->visualItemRect(List->item(0)).center());
    });

    Click(Button(*Window, "Run!"));

    QVERIFY(!Watchdog.Fired);
    QCOMPARE(Window->CurrentManager(), Tesserine);
    QCOMPARE(Tesserine->HistoryCount(), HistoryBefore);
}

void TRunAndGifTests::closingTheWindowEndsTheRun() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    Trigger(*Window, "GameOfLife1");
    TRunWatchdog Watchdog(*Window);
    Later([&] { Trigger(*Window, "Exit1"); });

    Click(Button(*Window, "Run!"));

    QVERIFY(!Watchdog.Fired);
    QVERIFY(!Window->Running());
    QVERIFY(!Window->isVisible());
}

void TRunAndGifTests::firstAndClearRestoreTheGrid() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    TMatrixManager& Model = *Window->CurrentManager();
    Model.SetCellCode(10, 10, ccActive);
    Model.SetFirstMatrix(Model.PixelsMatrix());
    const std::string First = Model.PixelsMatrix();

    Click(Button(*Window, "Move"));
    Trigger(*Window, "Move1");
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("2"));
    Click(Button(*Window, "First"));
    QCOMPARE(Model.PixelsMatrix(), First);
    QCOMPARE(LabelText(*Window, "lbMovesCount"), QStringLiteral("0"));
    Click(Button(*Window, "Clear"));
    QCOMPARE(LabelText(*Window, "lbPixelsCount"), QStringLiteral("0"));
}

void TRunAndGifTests::clearShowsTheResetMoveCounter() {
    TTemporaryCurrentDirectory Folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    model.SetCellCode(10, 10, ccActive);
    model.SetFirstMatrix(model.PixelsMatrix());
    Click(Button(*window, "Move"));
    Click(Button(*window, "Move"));
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("2"));

    Click(Button(*window, "Clear"));

    QCOMPARE(model.MoveCount(), 0);
    QCOMPARE(LabelText(*window, "lbMovesCount"), QStringLiteral("0"));
}

// First pressed while the run pauses after its first move: the grid is back
// at its first state, so the run ends without another move.
void TRunAndGifTests::commandDuringAPauseEndsTheRunAtTheFirstState() {
    TTemporaryCurrentDirectory Folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    model.SetCellCode(10, 10, ccActive);
    model.SetFirstMatrix(model.PixelsMatrix());
    const std::string first = model.PixelsMatrix();
    TRunWatchdog watchdog(*window);
    int movesBeforeFirst = -1;
    QTimer::singleShot(150, window.get(), [&] {
        movesBeforeFirst = model.MoveCount();
        Click(Button(*window, "First"));
    });

    Click(Button(*window, "Run!"));

    QVERIFY(!watchdog.Fired);
    QCOMPARE(movesBeforeFirst, 1);
    QCOMPARE(model.MoveCount(), 0);
    QCOMPARE(model.PixelsMatrix(), first);
    QCOMPARE(model.HistoryCount(), std::size_t(2));
    QVERIFY(!window->Running());
}

// Dragging Run onto Move puts it first; it still runs and shows "Faster",
// and the drop itself starts nothing.
void TRunAndGifTests::draggedRunButtonKeepsItsBinding() {
    TTemporaryCurrentDirectory Folder;
    const auto Window = StartWindow();
    Trigger(*Window, "GameOfLife1");
    TButtonGroup& Group = Buttons(*Window);
    QPushButton* Run = Button(*Window, "Run!");
    const QPoint Target = Run->mapFrom(&Group, Group.Button(0)->geometry().center());
    const auto Send = [Run](QEvent::Type Type, QPoint Position, Qt::MouseButtons Held) {
        QMouseEvent Event(Type, Position, Run->mapToGlobal(Position),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Held,
                          Qt::NoModifier);
        QApplication::sendEvent(Run, &Event);
    };
    TRunWatchdog Watchdog(*Window);

    Send(QEvent::MouseButtonPress, Run->rect().center(), Qt::LeftButton);
    Send(QEvent::MouseMove, Target, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, Target, Qt::NoButton);

    QVERIFY(!Window->Running());
    QCOMPARE(Group.Button(0), Run);
    QCOMPARE(Group.Button(1)->text(), QStringLiteral("Move"));
    TRunView During;
    Later([&] {
        During = RunView(*Window);
        Click(Button(*Window, "Stop"));
    });
    Click(Group.Button(0));
    QVERIFY(During.Running);
    QCOMPARE(During.Captions, (QStringList{"Faster", "Move", "Back", "First", "Clear", "Stop"}));
    QCOMPARE(Run->text(), QStringLiteral("Run!"));
    QVERIFY(!Watchdog.Fired);
}

void TRunAndGifTests::gifCommandsFollowTheModeTable_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("workingFrames");
    QTest::addColumn<int>("savedFrames");

    const QStringList None;
    const QStringList Collected{"AddtoGIF1", "AddtoGIF1"};
    const QStringList Animating{"BeginAnimation1"};
    QTest::newRow("0: Add to GIF") << None << "AddtoGIF1" << 1 << 1 << -1;
    QTest::newRow("0: BeginAnimation") << None << "BeginAnimation1" << 2 << 1 << -1;
    QTest::newRow("0: redraw") << None << "Move" << 0 << -1 << -1;
    QTest::newRow("0: Save to GIF") << None << "Save" << 0 << -1 << 1;
    QTest::newRow("0: Save to GIF cancelled") << None << "Cancel" << 0 << 1 << -1;
    QTest::newRow("1: Add to GIF") << Collected << "AddtoGIF1" << 1 << 3 << -1;
    QTest::newRow("1: BeginAnimation") << Collected << "BeginAnimation1" << 2 << 3 << -1;
    QTest::newRow("1: redraw") << Collected << "Move" << 1 << 2 << -1;
    QTest::newRow("1: Save to GIF") << Collected << "Save" << 0 << -1 << 2;
    QTest::newRow("1: Save to GIF cancelled") << Collected << "Cancel" << 1 << 2 << -1;
    QTest::newRow("2: Add to GIF") << Animating << "AddtoGIF1" << 1 << 1 << -1;
    QTest::newRow("2: BeginAnimation") << Animating << "BeginAnimation1" << 2 << 2 << -1;
    QTest::newRow("2: redraw") << Animating << "Move" << 2 << 2 << -1;
    QTest::newRow("2: Save to GIF") << Animating << "Save" << 0 << -1 << 1;
    QTest::newRow("2: Save to GIF cancelled") << Animating << "Cancel" << 2 << 1 << -1;
}

// A Game of Life move redraws the panel once.
void TRunAndGifTests::gifCommandsFollowTheModeTable() {
    QFETCH(QStringList, before);
    QFETCH(QString, command);
    QFETCH(int, mode);
    QFETCH(int, workingFrames);
    QFETCH(int, savedFrames);
    TTemporaryCurrentDirectory Folder;
    TScriptedFileDialogs* Dialogs = nullptr;
    const auto Window = StartWindow(&Dialogs);
    Trigger(*Window, "GameOfLife1");
    for (const QString& Action : before)
        Trigger(*Window, Action.toLatin1().constData());
    const QString FileName = Folder.FilePath("recording.gif");

    if (command == "Move") {
        Click(Button(*Window, "Move"));
    } else if (command == "Save" || command == "Cancel") {
        Dialogs->Answers.push_back(command == "Save" ? std::optional<QString>(FileName)
                                                     : std::nullopt);
        Trigger(*Window, "SavetoGIF1");
        QCOMPARE(Dialogs->LastShown.Filter, QStringLiteral("GIF|*.gif"));
        QCOMPARE(Dialogs->LastShown.DefaultExt, QStringLiteral("*.gif"));
    } else {
        Trigger(*Window, command.toLatin1().constData());
    }

    QCOMPARE(Window->GifMode(), mode);
    QCOMPARE(WorkingFrames(*Window), workingFrames);
    QCOMPARE(GifFrameCount(FileName), savedFrames);
}

// The recording survives a file that cannot be written: the error is shown,
// and saving again elsewhere writes every frame.
void TRunAndGifTests::failedGifSaveKeepsTheRecording() {
    TTemporaryCurrentDirectory Folder;
    TScriptedFileDialogs* Dialogs = nullptr;
    const auto Window = StartWindow(&Dialogs);
    Trigger(*Window, "BeginAnimation1");
    Click(Button(*Window, "Move"));
    Dialogs->Answers.push_back(Folder.FilePath("missing folder/recording.gif"));
    TModalWatcher Watcher;

    Trigger(*Window, "SavetoGIF1");

    QCOMPARE(Watcher.MessageTexts.size(), 1);
    QCOMPARE(Window->GifMode(), 2);
    QCOMPARE(WorkingFrames(*Window), 2);
    Dialogs->Answers.push_back(Folder.FilePath("recording.gif"));
    Trigger(*Window, "SavetoGIF1");
    QCOMPARE(GifFrameCount(Folder.FilePath("recording.gif")), 2);
    QCOMPARE(Window->GifMode(), 0);
}

// The Save dialog of a model and the GIF save share their dialog; a GIF
// save never proposes the model file.
void TRunAndGifTests::gifSaveProposesAGifName() {
    TTemporaryCurrentDirectory Folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    window->CurrentManager()->SetCaption("mypat");
    dialogs->Answers.push_back(Folder.FilePath("mypat.tsn"));
    Trigger(*window, "Save1");

    dialogs->Answers.push_back(std::nullopt);
    Trigger(*window, "SavetoGIF1");
    QCOMPARE(dialogs->LastShown.FileName, QStringLiteral("mypat.gif"));

    dialogs->Answers.push_back(Folder.FilePath("chosen.gif"));
    Trigger(*window, "SavetoGIF1");
    Trigger(*window, "Save1");
    dialogs->Answers.push_back(std::nullopt);
    Trigger(*window, "SavetoGIF1");
    QCOMPARE(dialogs->LastShown.FileName, Folder.FilePath("chosen.gif"));
}

TESSERINE_WINDOW_TEST_MAIN(TRunAndGifTests)

#include "RunAndGifTests.moc"
