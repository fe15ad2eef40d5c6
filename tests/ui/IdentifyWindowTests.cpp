#include "LanguageFile.h"
#include "Main.h"
#include "TApplication.h"
#include "TBitGrid.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

// Active cells of a test pattern, by row and column.
using TCells = std::vector<std::pair<int, int>>;
Q_DECLARE_METATYPE(TCells)

// Simulation > Identify and the runs that stop once the pattern has settled.
class TIdentifyWindowTests : public QObject {
    Q_OBJECT

private slots:
    void identifyShowsTheResultToCopyAndKeepsItInTheStatusBar();
    void runStopsOnceSettledAndSaysWhy_data();
    void runStopsOnceSettledAndSaysWhy();
    void runGoesOnWhenTheStopIsOff();
    void resultsAreToldInTheChosenLanguage();
};

namespace {

// A new Game of Life model with these Active cells, drawn as by hand.
void NewLifeModel(TForm2& Window, const TCells& Cells) {
    Trigger(Window, "GameOfLife1");
    Window.CurrentManager()->EditCells([&Cells](TBitGrid& Grid) {
        for (const auto& [row, col] : Cells)
            Grid.SetCode(row, col, ccActive);
    });
}

const TCells Blinker{{20, 19}, {20, 20}, {20, 21}};

// A delay chosen while idle paces the next run.
void RunAtFullSpeed(TForm2& Window) {
    Window.findChild<QSpinBox*>(QStringLiteral("seDelay"))->setValue(10);
    Window.findChild<QSpinBox*>(QStringLiteral("seDelay"))->setValue(0);
    Trigger(Window, "SimRun1");
}

} // namespace

void TIdentifyWindowTests::identifyShowsTheResultToCopyAndKeepsItInTheStatusBar() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    NewLifeModel(*window, Blinker);
    QString shown;
    TModalWatcher watcher([&shown](QWidget& Dialog) {
        if (Dialog.objectName() != QStringLiteral("IdentifyPanel"))
            return;
        shown = Dialog.findChild<QPlainTextEdit*>(QStringLiteral("IdentifyText"))->toPlainText();
        QTest::mouseClick(Dialog.findChild<QPushButton*>(QStringLiteral("IdentifyCopy")),
                          Qt::LeftButton);
        qobject_cast<QDialog*>(&Dialog)->reject();
    });
    watcher.Answer = QMessageBox::Discard;

    Trigger(*window, "Identify1");

    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY(shown.contains(QStringLiteral("Result: oscillator\nPeriod: 2\n")));
    QVERIFY(shown.contains(QStringLiteral("Population: min 3, max 3, mean 3\n")));
    QVERIFY(shown.endsWith(QStringLiteral("apgcode: xp2_7")));
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lbIdentity"))->text(),
             QStringLiteral("Identified: oscillator of period 2 since move 0. xp2_7"));
    QCOMPARE(window->CurrentManager()->ActivePixelsCount(), 3);
}

void TIdentifyWindowTests::runStopsOnceSettledAndSaysWhy_data() {
    QTest::addColumn<TCells>("cells");
    QTest::addColumn<QString>("reason");
    QTest::newRow("oscillator") << Blinker
                                << QStringLiteral("Stopped: oscillator of period 2 since move 0.");
    QTest::newRow("still life") << TCells{{10, 10}, {10, 11}, {11, 10}, {11, 11}}
                                << QStringLiteral("Stopped: still life since move 0.");
    QTest::newRow("dies") << TCells{{10, 10}}
                          << QStringLiteral("Stopped: the pattern died at move 1.");
    // Three cells of an L become a block.
    QTest::newRow("settles later") << TCells{{10, 10}, {10, 11}, {11, 10}}
                                   << QStringLiteral("Stopped: still life since move 1.");
}

void TIdentifyWindowTests::runStopsOnceSettledAndSaysWhy() {
    QFETCH(TCells, cells);
    QFETCH(QString, reason);
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TModalWatcher closing;
    closing.Answer = QMessageBox::Discard;
    NewLifeModel(*window, cells);
    TRunWatchdog watchdog(*window);

    RunAtFullSpeed(*window);

    QTRY_VERIFY(!window->Running());
    QVERIFY(!watchdog.Fired);
    QCOMPARE(window->statusBar()->currentMessage(), reason);
}

void TIdentifyWindowTests::runGoesOnWhenTheStopIsOff() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TModalWatcher closing;
    closing.Answer = QMessageBox::Discard;
    NewLifeModel(*window, Blinker);
    KeepRunningOnceSettled(*window);
    TRunWatchdog watchdog(*window);
    bool runningLater = false;
    QTimer::singleShot(300, window.get(), [&window, &runningLater] {
        runningLater = window->Running();
        window->findChild<QAction*>(QStringLiteral("Stop1"))->trigger();
    });

    RunAtFullSpeed(*window);

    QTRY_VERIFY(!window->Running());
    QVERIFY(runningLater);
    QVERIFY(window->Statistics().Generation() > 10);
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
}

void TIdentifyWindowTests::resultsAreToldInTheChosenLanguage() {
    TTemporaryCurrentDirectory folder;
    QVERIFY(QFile::copy(LanguageFilePath(QStringLiteral("Deutsch.lng")),
                        QStringLiteral("Deutsch.lng")));
    const auto window = StartWindow();
    for (QAction* item : window->findChild<QMenu*>(QStringLiteral("Language1"))->actions())
        if (item->text() == QStringLiteral("Deutsch"))
            item->trigger();
    TModalWatcher closing([](QWidget& Dialog) {
        if (Dialog.objectName() == QStringLiteral("IdentifyPanel"))
            qobject_cast<QDialog*>(&Dialog)->reject();
    });
    closing.Answer = QMessageBox::Discard;
    NewLifeModel(*window, Blinker);

    Trigger(*window, "Identify1");
    RunAtFullSpeed(*window);

    QTRY_VERIFY(!window->Running());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lbIdentity"))->text(),
             QStringLiteral("Bestimmt: Oszillator der Periode 2 seit Zug 0. xp2_7"));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Angehalten: Oszillator der Periode 2 seit Zug 0."));
}

TESSERINE_WINDOW_TEST_MAIN(TIdentifyWindowTests)
#include "IdentifyWindowTests.moc"
