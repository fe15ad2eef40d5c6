#include "TViewPacer.h"

#include <QElapsedTimer>
#include <QTest>

// The pace at which the window shows a run's redraws.
class TViewPacerTests : public QObject {
    Q_OBJECT

private slots:
    void runRedrawsAreShownAtMostOncePerInterval();
    void flushShowsOnlyARedrawThatWaits();
    void aClickOrKeyShowsARedrawThatWaits_data();
    void aClickOrKeyShowsARedrawThatWaits();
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
    while (!pacer.Pending())
        pacer.RunRedrawn();
    int before = shown;
    pacer.Flush();
    QCOMPARE(shown, before + 1);
    QVERIFY(!pacer.Pending());
    while (!pacer.Pending())
        pacer.RunRedrawn();
    before = shown;
    pacer.ShowNow();
    QCOMPARE(shown, before + 1);
    QVERIFY(!pacer.Pending());
    // The deadline of a redraw already shown shows nothing more.
    QTest::qWait(3 * TViewPacer::ShowInterval);
    QCOMPARE(shown, before + 1);
}

void TViewPacerTests::aClickOrKeyShowsARedrawThatWaits_data() {
    QTest::addColumn<int>("eventType");
    QTest::addColumn<bool>("shows");
    QTest::newRow("mouse press") << int(QEvent::MouseButtonPress) << true;
    QTest::newRow("mouse release") << int(QEvent::MouseButtonRelease) << true;
    QTest::newRow("key press") << int(QEvent::KeyPress) << true;
    QTest::newRow("drop") << int(QEvent::Drop) << true;
    QTest::newRow("mouse move") << int(QEvent::MouseMove) << false;
    QTest::newRow("timer") << int(QEvent::Timer) << false;
}

void TViewPacerTests::aClickOrKeyShowsARedrawThatWaits() {
    QFETCH(int, eventType);
    QFETCH(bool, shows);
    int shown = 0;
    TViewPacer pacer([&shown] { ++shown; });
    // The second of two redraws waits, unless the machine stalled between them.
    while (!pacer.Pending())
        pacer.RunRedrawn();
    const int before = shown;
    QObject receiver;
    QEvent event{QEvent::Type(eventType)};
    QCoreApplication::sendEvent(&receiver, &event);
    QCOMPARE(shown, before + (shows ? 1 : 0));
    QCOMPARE(pacer.Pending(), !shows);
}

QTEST_GUILESS_MAIN(TViewPacerTests)
#include "ViewPacerTests.moc"
