// How fast the window runs a Game of Life soup at delay 0 (the fastest rung
// of Run!), next to what the engine needs for the same move and redraw alone,
// and how soon Stop ends such a run.
//
// WindowRunAtNoDelay/Edge/PixelSize: each iteration first lets the engine
// alone move and redraw a copy of the soup for EngineMilliseconds, then runs
// the real window for RunMilliseconds and presses Stop through a timer, so
// both rates come from the same process on the same load. Counters:
//   moves_per_second         the window's moves at delay 0
//   engine_moves_per_second  the engine's moves and redraws, panel painted
//   ratio_to_engine          the first over the second
//   cpu_ratio_to_engine      the same with moves per second of the process's
//                            processor time, which the other work on a
//                            shared machine disturbs less
//   paints_per_second        paints of the panel widget during the runs
//   paint_gap_ms_max         the longest time between two paints of a run
//   stop_ms_mean, stop_ms_max
//                            from the moment Stop was due to the end of the
//                            run: a click that waits behind a move or a
//                            paint counts, as a user would feel it
//   stop_handled_ms_max      from the click's handling to the end of the run
//   stop_shown_ms_max        from the moment Stop was due to the end of the
//                            window's repaint that shows Run! again
//
// PanelRepaint/Edge/PixelSize: one repaint of the panel's visible part, from
// the picture to the screen, as the window makes at most 60 times a second.
//
// Run headless with QT_QPA_PLATFORM=offscreen, or under xvfb-run
// (bench/ui/run-window-bench.sh does both).
#include "Main.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TModelListBox.h"
#include "TesserineUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int EngineMilliseconds = 1000;
// Run! pressed this often reaches delay 0: 300, 100, 30, 10, 0.
constexpr int PressesToNoDelay = 5;

// A random soup with a third of the cells Active, which keeps changing for
// thousands of moves.
std::string SoupText(int Edge) {
    std::mt19937 generator(20240611);
    std::bernoulli_distribution active(0.33);
    std::string text(std::size_t(Edge) * std::size_t(Edge), '0');
    for (char& cell : text)
        cell = active(generator) ? '1' : '0';
    return text;
}

// A Game of Life model that counts its moves, which the rule itself does not.
class TCountingGameOfLife : public TGameOfLife {
public:
    void DoMove() override {
        ++FMoves;
        TGameOfLife::DoMove();
    }
    long Moves() const { return FMoves; }

private:
    long FMoves = 0;
};

void PrepareSoup(TMatrixManager& Model, int Edge, int PixelSize) {
    Model.SetPixelSize(PixelSize);
    Model.SetRows(Edge);
    Model.SetColumns(Edge);
    Model.SetPixelsMatrix(SoupText(Edge));
    Model.SetFirstMatrix(Model.PixelsMatrix());
}

// Counts the paints of a widget and the longest pause between two of them.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget& Widget) {
        Widget.installEventFilter(this);
        FClock.start();
    }
    void Restart() {
        FLastPaint = -1;
        FClock.start();
    }
    long Paints = 0;
    double LongestGapMs = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            ++Paints;
            const double now = double(FClock.nsecsElapsed()) / 1e6;
            if (FLastPaint >= 0)
                LongestGapMs = std::max(LongestGapMs, now - FLastPaint);
            FLastPaint = now;
        }
        return false;
    }

private:
    QElapsedTimer FClock;
    double FLastPaint = -1;
};

// Processor time of the whole process, in seconds.
double ProcessSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

struct TRates {
    double PerSecond = 0;
    double PerProcessSecond = 0;
};

// Moves and redraws per second of the engine alone, with a panel that paints
// every redraw.
TRates EngineMovesPerSecond(int Edge, int PixelSize) {
    TGameOfLife model;
    TMatrixPanel panel;
    panel.SetManager(&model);
    PrepareSoup(model, Edge, PixelSize);
    QElapsedTimer clock;
    clock.start();
    const double processStart = ProcessSeconds();
    long moves = 0;
    while (clock.elapsed() < EngineMilliseconds) {
        model.DoMove();
        ++moves;
    }
    return {double(moves) * 1e9 / double(clock.nsecsElapsed()),
            double(moves) / (ProcessSeconds() - processStart)};
}

// The engine alone at 256 x 256 cells of 3 pixels.
void EngineMoveAndRedraw(benchmark::State& State) {
    TGameOfLife model;
    TMatrixPanel panel;
    panel.SetManager(&model);
    PrepareSoup(model, 256, 3);
    for (auto _ : State)
        model.DoMove();
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(EngineMoveAndRedraw)->Unit(benchmark::kMicrosecond);

void WindowRunAtNoDelay(benchmark::State& State) {
    const int edge = int(State.range(0));
    const int pixelSize = int(State.range(1));
    const int runMilliseconds = int(State.range(2));
    QTemporaryDir emptyFolder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(emptyFolder.path());
    TForm2 window;
    window.show();
    auto* list = window.findChild<TModelListBox*>(QStringLiteral("lbGameOfLifeList"));
    auto owned = std::make_unique<TCountingGameOfLife>();
    TCountingGameOfLife& model = *owned;
    list->AddModel(std::move(owned));
    list->setCurrentRow(0);
    emit list->Clicked();
    PrepareSoup(model, edge, pixelSize);
    auto* buttons = window.findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
    QPushButton* run = buttons->Button(4);
    QPushButton* stop = buttons->Button(5);
    TPaintWatch paints(*window.findChild<QWidget*>(QStringLiteral("FMatrixPanel")));
    TPaintWatch runPaints(*run);

    long moves = 0;
    double windowSeconds = 0;
    double windowProcessSeconds = 0;
    double engineRateSum = 0;
    double engineProcessRateSum = 0;
    std::vector<double> stopMs;
    double stopHandledMsMax = 0;
    double stopShownMsMax = 0;
    for (auto _ : State) {
        const TRates engine = EngineMovesPerSecond(edge, pixelSize);
        engineRateSum += engine.PerSecond;
        engineProcessRateSum += engine.PerProcessSecond;
        double processAtStart = 0;
        QElapsedTimer clock;
        long movesAtStart = 0;
        qint64 stopHandledAt = 0;
        const auto stopped =
            QObject::connect(stop, &QPushButton::clicked, [&] { stopHandledAt = clock.nsecsElapsed(); });
        QTimer::singleShot(0, &window, [&] {
            for (int press = 1; press < PressesToNoDelay; ++press)
                run->click();
            movesAtStart = model.Moves();
            processAtStart = ProcessSeconds();
            paints.Restart();
            clock.start();
            QTimer::singleShot(runMilliseconds, Qt::PreciseTimer, stop, &QPushButton::click);
        });
        run->click();
        const qint64 endedAt = clock.nsecsElapsed();
        windowProcessSeconds += ProcessSeconds() - processAtStart;
        QObject::disconnect(stopped);
        const long runPaintsBefore = runPaints.Paints;
        QElapsedTimer showing;
        showing.start();
        while (runPaints.Paints == runPaintsBefore && showing.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        stopShownMsMax = std::max(stopShownMsMax, double(clock.nsecsElapsed()) / 1e6 - runMilliseconds);
        State.SetIterationTime(double(endedAt) / 1e9);
        windowSeconds += double(endedAt) / 1e9;
        moves += model.Moves() - movesAtStart;
        stopMs.push_back(double(endedAt) / 1e6 - runMilliseconds);
        stopHandledMsMax = std::max(stopHandledMsMax, double(endedAt - stopHandledAt) / 1e6);
    }
    const double windowRate = double(moves) / windowSeconds;
    const double engineRate = engineRateSum / double(State.iterations());
    State.SetItemsProcessed(moves);
    State.counters["moves_per_second"] = windowRate;
    State.counters["engine_moves_per_second"] = engineRate;
    State.counters["ratio_to_engine"] = windowRate / engineRate;
    State.counters["cpu_ratio_to_engine"] = double(moves) / windowProcessSeconds /
                                            (engineProcessRateSum / double(State.iterations()));
    State.counters["paints_per_second"] = double(paints.Paints) / windowSeconds;
    State.counters["paint_gap_ms_max"] = paints.LongestGapMs;
    double stopSum = 0;
    for (double ms : stopMs)
        stopSum += ms;
    State.counters["stop_ms_mean"] = stopSum / double(stopMs.size());
    State.counters["stop_ms_min"] = *std::min_element(stopMs.begin(), stopMs.end());
    State.counters["stop_ms_max"] = *std::max_element(stopMs.begin(), stopMs.end());
    State.counters["stop_handled_ms_max"] = stopHandledMsMax;
    State.counters["stop_shown_ms_max"] = stopShownMsMax;
    QDir::setCurrent(previous);
}
void PanelRepaint(benchmark::State& State) {
    QTemporaryDir emptyFolder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(emptyFolder.path());
    TForm2 window;
    window.show();
    PrepareSoup(*window.CurrentManager(), int(State.range(0)), int(State.range(1)));
    QCoreApplication::processEvents();
    auto* panel = window.findChild<QWidget*>(QStringLiteral("FMatrixPanel"));
    for (auto _ : State)
        panel->repaint();
    QDir::setCurrent(previous);
}
BENCHMARK(PanelRepaint)->Args({256, 3})->Args({4096, 1})->Unit(benchmark::kMicrosecond);

// Edge, PixelSize, milliseconds per run.
BENCHMARK(WindowRunAtNoDelay)
    ->Args({256, 3, 3000})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WindowRunAtNoDelay)
    ->Args({4096, 1, 1000})
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
