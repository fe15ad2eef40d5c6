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
    std::mt19937 Generator(20240611);
    std::bernoulli_distribution Active(0.33);
    std::string Text(std::size_t(GridEdge) * GridEdge, '0');
    for (char& Cell : Text)
        Cell = Active(Generator) ? '1' : '0';
    return Text;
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
    TGameOfLife Model;
    TMatrixPanel Panel;
    Panel.SetManager(&Model);
    PrepareSoup(Model);
    for (auto _ : State)
        Model.DoMove();
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(EngineMoveAndRedraw)->Unit(benchmark::kMicrosecond);

// The window's run loop at delay 0, Stop pressed after a fixed time. Items
// are moves, so items_per_second is the moves per second in the window.
void WindowRunAtNoDelay(benchmark::State& State) {
    QTemporaryDir EmptyFolder;
    const QString Previous = QDir::currentPath();
    QDir::setCurrent(EmptyFolder.path());
    TForm2 Window;
    Window.show();
    auto* List = Window.findChild<TModelListBox*>(QStringLiteral("lbGameOfLifeList"));
    auto Owned = std::make_unique<TCountingGameOfLife>();
    TCountingGameOfLife& Model = *Owned;
    List->AddModel(std::move(Owned));
    List->setCurrentRow(0);
    emit List->Clicked();
    PrepareSoup(Model);
    auto* Buttons = Window.findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
    QPushButton* Run = Buttons->Button(4);
    QPushButton* Stop = Buttons->Button(5);

    long Moves = 0;
    for (auto _ : State) {
        QElapsedTimer Clock;
        long MovesAtStart = 0;
        QTimer::singleShot(0, &Window, [&] {
            for (int Press = 1; Press < PressesToNoDelay; ++Press)
                Run->click();
            MovesAtStart = Model.Moves();
            Clock.start();
            QTimer::singleShot(RunMilliseconds, Stop, &QPushButton::click);
        });
        Run->click();
        State.SetIterationTime(double(Clock.elapsed()) / 1000.0);
        Moves += Model.Moves() - MovesAtStart;
    }
    State.SetItemsProcessed(Moves);
    QDir::setCurrent(Previous);
}
BENCHMARK(WindowRunAtNoDelay)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
