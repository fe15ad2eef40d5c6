#include "TViewPacer.h"

#include <QElapsedTimer>
#include <QTest>

// The pace at which the window shows a run's redraws.
class TViewPacerTests : public QObject {
    Q_OBJECT

private slots:
    void runRedrawsAreShownAtMostOncePerInterval();
    void flushShowsOnlyARedrawThatWaits();
};

// However fast the redraws come, the first is shown at once, at most one
// more per interval, and the last one once its interval is over.
void TViewPacerTests::runRedrawsAreShownAtMostOncePerInterval() {
    int shown = 0;
    TViewPacer pacer([&shown] { ++shown; });
    QElapsedTimer clock;
    clock.start();
    for (int redraw = 0; redraw < 200000; ++redraw)
        pacer.RunRedrawn();
    const qint64 elapsed = clock.elapsed();
    QVERIFY(shown >= 1);
    QVERIFY(shown <= elapsed / TViewPacer::ShowInterval + 1);
    if (pacer.Pending()) {
        const int before = shown;
        QTRY_VERIFY(!pacer.Pending());
        QCOMPARE(shown, before + 1);
    }
}

void TViewPacerTests::flushShowsOnlyARedrawThatWaits() {
    int shown = 0;
    TViewPacer pacer([&shown] { ++shown; });
    pacer.ShowNow();
    pacer.Flush();
    QCOMPARE(shown, 1);
    pacer.RunRedrawn();
    QVERIFY(pacer.Pending());
    pacer.Flush();
    QCOMPARE(shown, 2);
    QVERIFY(!pacer.Pending());
    pacer.RunRedrawn();
    pacer.ShowNow();
    QCOMPARE(shown, 3);
    QVERIFY(!pacer.Pending());
    // The deadline of a redraw already shown shows nothing more.
    QTest::qWait(3 * TViewPacer::ShowInterval);
    QCOMPARE(shown, 3);
}

QTEST_GUILESS_MAIN(TViewPacerTests)
#include "ViewPacerTests.moc"
