// What watching for a settled pattern costs beside the moves themselves on
// a 4096 × 4096 grid: the check of a run that stops once settled (one
// summary of the grid a move) against the model's own move, Identify against
// the same number of bare moves of its rule, and the watch's memory against
// the grid's. The ratios of CPU medians are printed at the end.
#include "PatternIdentity.h"
#include "RuleFamilies.h"
#include "TGameOfLife.h"
#include "TMedianReporter.h"
#include "TSettleWatch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

constexpr int Edge = 4096;
// Moves of one Identify run on a soup: short enough to repeat, long
// enough that the copy of the grid it starts with is a small part.
constexpr std::int64_t SoupMoves = 64;

// About 34 % Active cells: a soup that goes on changing for thousands of
// moves.
TBitGrid SoupGrid() {
    TBitGrid grid;
    grid.Reset(Edge, Edge);
    std::mt19937_64 generator(20261218);
    for (TBitGrid::TWord& word : grid.ChangeActivePlane())
        word = (generator() & generator()) | (generator() & generator() & generator());
    return grid;
}

// Pentadecathlons side by side over the whole grid, each in the phase
// three cells wide and ten tall, far enough apart never to touch (their
// largest phase is 9 × 16): a cycle of period 15 from the first move, found
// at move 15 and confirmed at move 30.
TBitGrid OscillatorField() {
    static const char* const phase[] = {".o.", ".o.", "o.o", ".o.", ".o.",
                                        ".o.", ".o.", "o.o", ".o.", ".o."};
    TBitGrid grid;
    grid.Reset(Edge, Edge);
    for (int top = 8; top + 20 < Edge; top += 24)
        for (int left = 8; left + 12 < Edge; left += 16)
            for (int row = 0; row < 10; ++row)
                for (int col = 0; col < 3; ++col)
                    if (phase[row][col] == 'o')
                        grid.SetCode(top + row, left + col, ccActive);
    return grid;
}

void PrepareModel(TGameOfLife& Model) {
    Model.SetPixelSize(1);
    Model.SetRows(Edge);
    Model.SetColumns(Edge);
    Model.SetKeepsHistory(false);
    const TBitGrid soup = SoupGrid();
    Model.EditCells([&soup](TBitGrid& Grid) { Grid.ChangeActivePlane() = soup.ActivePlane(); });
}

void RunMove(benchmark::State& State) {
    TGameOfLife model;
    PrepareModel(model);
    for (auto _ : State)
        model.DoMove();
}
BENCHMARK(RunMove)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void SettleCheck(benchmark::State& State) {
    TGameOfLife model;
    PrepareModel(model);
    TSettleWatch watch(1, false);
    std::int64_t move = 0;
    watch.Observe(model.Grid(), move);
    for (auto _ : State) {
        State.PauseTiming();
        model.DoMove();
        State.ResumeTiming();
        benchmark::DoNotOptimize(watch.Observe(model.Grid(), ++move));
    }
}
BENCHMARK(SettleCheck)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the window's population record already reads after every move of a
// run: a pass over the plane, for scale.
void PopulationCount(benchmark::State& State) {
    TGameOfLife model;
    PrepareModel(model);
    for (auto _ : State) {
        State.PauseTiming();
        model.DoMove();
        State.ResumeTiming();
        benchmark::DoNotOptimize(model.ActivePixelsCount());
    }
}
BENCHMARK(PopulationCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BareMoves(const TBitGrid& Start, std::int64_t Moves) {
    TBitGrid grid = Start;
    std::vector<TBitGrid::TWord> next;
    const auto rule = LifeCellRule();
    for (std::int64_t move = 0; move < Moves; ++move) {
        rule->NextGeneration(grid, TTopology::Plane(), next);
        grid.ReplaceActivePlane(next);
    }
    benchmark::DoNotOptimize(grid.ActivePlane().data());
}

void BareSoupMoves(benchmark::State& State) {
    const TBitGrid soup = SoupGrid();
    for (auto _ : State)
        BareMoves(soup, SoupMoves);
}
BENCHMARK(BareSoupMoves)->Unit(benchmark::kMillisecond);

void IdentifySoup(benchmark::State& State) {
    const TBitGrid soup = SoupGrid();
    for (auto _ : State)
        benchmark::DoNotOptimize(Identify(soup, *LifeCellRule(), TTopology::Plane(), SoupMoves));
}
BENCHMARK(IdentifySoup)->Unit(benchmark::kMillisecond);

// Identify needs 30 moves here: 15 to find the cycle and 15 to confirm it.
void BareFieldMoves(benchmark::State& State) {
    const TBitGrid field = OscillatorField();
    for (auto _ : State)
        BareMoves(field, 30);
}
BENCHMARK(BareFieldMoves)->Unit(benchmark::kMillisecond);

void IdentifyField(benchmark::State& State) {
    const TBitGrid field = OscillatorField();
    for (auto _ : State) {
        const TIdentity identity =
            Identify(field, *LifeCellRule(), TTopology::Plane(), DefaultIdentifyMoves);
        if (identity.Period != 15 || identity.FromMove != 0)
            State.SkipWithError("the field is no oscillator of period 15");
    }
}
BENCHMARK(IdentifyField)->Unit(benchmark::kMillisecond);

// The watch's memory at its fullest: a summary for each of the longest
// period's moves, and the plane it keeps while a cycle is confirmed.
void WatchMemory(benchmark::State& State) {
    TBitGrid grid;
    grid.Reset(Edge, Edge);
    for (auto _ : State) {
        TSettleWatch watch(1, false);
        const std::int64_t moves = TSettleWatch::DefaultMaxPeriod + 100;
        for (std::int64_t move = 0; move <= moves; ++move) {
            grid.ChangeActivePlane()[std::size_t(move)] ^= 1;
            watch.Observe(grid, move);
        }
        // Back to the state of two moves ago: a candidate cycle.
        grid.ChangeActivePlane()[std::size_t(moves)] ^= 1;
        watch.Observe(grid, moves + 1);
        const double gridBytes =
            double(grid.ActivePlane().size() + grid.WallPlane().size()) * sizeof(TBitGrid::TWord);
        State.counters["watch_MB"] = double(watch.MemoryBytes()) / 1e6;
        State.counters["grid_MB"] = gridBytes / 1e6;
        State.counters["watch_per_grid"] = double(watch.MemoryBytes()) / gridBytes;
    }
}
BENCHMARK(WatchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintRatios(const TMedianReporter& Reporter) {
    const double move = Reporter.MedianOf("RunMove");
    const double check = Reporter.MedianOf("SettleCheck");
    if (move > 0 && check > 0)
        std::printf("settle check / run move (CPU medians): %.3f\n", check / move);
    const double population = Reporter.MedianOf("PopulationCount");
    if (population > 0 && check > 0)
        std::printf("settle check / population count (CPU medians): %.3f\n", check / population);
    const double soupMoves = Reporter.MedianOf("BareSoupMoves");
    const double soupIdentify = Reporter.MedianOf("IdentifySoup");
    if (soupMoves > 0 && soupIdentify > 0)
        std::printf("Identify / bare moves, soup of %lld moves (CPU medians): %.3f\n",
                    static_cast<long long>(SoupMoves), soupIdentify / soupMoves);
    const double fieldMoves = Reporter.MedianOf("BareFieldMoves");
    const double fieldIdentify = Reporter.MedianOf("IdentifyField");
    if (fieldMoves > 0 && fieldIdentify > 0)
        std::printf("Identify / bare moves, period-15 field (CPU medians): %.3f\n",
                    fieldIdentify / fieldMoves);
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
