// How fast the window runs a model at delay 0 (the fastest rung of Run!),
// next to what the engine needs for the same move and redraw alone: the
// window's own cost per move is processing events and painting the visible
// part of the picture, one conversion of it to the screen.
//
// Run headless with QT_QPA_PLATFORM=offscreen, or under xvfb-run.
#include "Main.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TModelListBox.h"
#include "TesserineUnit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// The grid of the speed target: 256 x 256 cells of 3 pixels.
constexpr int GridEdge = 256;
constexpr int CellPixels = 3;
// How long each measured run lasts at delay 0, in milliseconds.
constexpr int RunMilliseconds = 3000;
// Run! pressed this often reaches delay 0: 300, 100, 30, 10, 0.
constexpr int PressesToNoDelay = 5;

// A random soup with a third of the cells Active, which keeps changing for
// thousands of moves.
std::string SoupText() {
    std::mt19937 generator(20240611);
    std::bernoulli_distribution active(0.33);
    std::string text(std::size_t(GridEdge) * GridEdge, '0');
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

void PrepareSoup(TMatrixManager& Model) {
    Model.SetPixelSize(CellPixels);
    Model.SetRows(GridEdge);
    Model.SetColumns(GridEdge);
    Model.SetPixelsMatrix(SoupText());
    Model.SetFirstMatrix(Model.PixelsMatrix());
}

// The engine alone: the rule and the redraw of the whole picture.
void EngineMoveAndRedraw(benchmark::State& State) {
    TGameOfLife model;
    TMatrixPanel panel;
    panel.SetManager(&model);
    PrepareSoup(model);
    for (auto _ : State)
        model.DoMove();
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(EngineMoveAndRedraw)->Unit(benchmark::kMicrosecond);

// The window's run loop at delay 0, Stop pressed after a fixed time. Items
// are moves, so items_per_second is the moves per second in the window.
void WindowRunAtNoDelay(benchmark::State& State) {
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
    PrepareSoup(model);
    auto* buttons = window.findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
    QPushButton* run = buttons->Button(4);
    QPushButton* stop = buttons->Button(5);

    long moves = 0;
    for (auto _ : State) {
        QElapsedTimer clock;
        long movesAtStart = 0;
        QTimer::singleShot(0, &window, [&] {
            for (int press = 1; press < PressesToNoDelay; ++press)
                run->click();
            movesAtStart = model.Moves();
            clock.start();
            QTimer::singleShot(RunMilliseconds, stop, &QPushButton::click);
        });
        run->click();
        State.SetIterationTime(double(clock.elapsed()) / 1000.0);
        moves += model.Moves() - movesAtStart;
    }
    State.SetItemsProcessed(moves);
    QDir::setCurrent(previous);
}
BENCHMARK(WindowRunAtNoDelay)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
