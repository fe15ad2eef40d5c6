// Speed of the edit commands on large grids, against one pass of writing
// the grid: every cell written once through the model's cell access (the
// way a fill would be written cell by cell), and, as a second yardstick, the
// grid decoded from its whole text. The commands are measured alone (the
// cells' work) and whole (with the first state and the undo snapshot that
// every edit makes).
#include "CellBlocks.h"
#include "GridEditing.h"
#include "TGameOfLife.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int FillEdge = 4096;
constexpr int RotateEdge = 2048;

void PrepareGrid(TMatrixManager& Model, int Edge) {
    Model.SetRows(Edge);
    Model.SetColumns(Edge);
    Model.SetPixelSize(1);
    TEditHistory history;
    RandomFillCells(history, Model, std::nullopt, 0.35, 1);
}

void WriteGridPass(benchmark::State& State) {
    TGameOfLife model;
    const int edge = int(State.range(0));
    PrepareGrid(model, edge);
    for (auto _ : State)
        for (int row = 0; row < edge; ++row)
            for (int col = 0; col < edge; ++col)
                model.SetCellCode(row, col, TCellCode((row ^ col) & 1));
    State.SetItemsProcessed(State.iterations() * edge * edge);
}
BENCHMARK(WriteGridPass)->Arg(RotateEdge)->Arg(FillEdge)->Unit(benchmark::kMillisecond);

void DecodeGridPass(benchmark::State& State) {
    TGameOfLife model;
    const int edge = int(State.range(0));
    PrepareGrid(model, edge);
    const std::string text = model.PixelsMatrix();
    for (auto _ : State)
        model.SetPixelsMatrix(text);
    State.SetItemsProcessed(State.iterations() * edge * edge);
}
BENCHMARK(DecodeGridPass)->Arg(RotateEdge)->Arg(FillEdge)->Unit(benchmark::kMillisecond);

void RandomFillCellsAlone(benchmark::State& State) {
    TGameOfLife model;
    PrepareGrid(model, FillEdge);
    TBitGrid grid = model.Grid();
    std::uint64_t seed = 0;
    for (auto _ : State)
        CellBlocks::RandomFill(grid, TCellRect{0, 0, FillEdge, FillEdge}, 0.35, ++seed);
    State.SetItemsProcessed(State.iterations() * FillEdge * FillEdge);
}
BENCHMARK(RandomFillCellsAlone)->Unit(benchmark::kMillisecond);

void RandomFillCommand(benchmark::State& State) {
    TGameOfLife model;
    PrepareGrid(model, FillEdge);
    TEditHistory history;
    std::uint64_t seed = 0;
    for (auto _ : State)
        RandomFillCells(history, model, std::nullopt, 0.35, ++seed);
    State.SetItemsProcessed(State.iterations() * FillEdge * FillEdge);
}
BENCHMARK(RandomFillCommand)->Unit(benchmark::kMillisecond);

void RotateCellsAlone(benchmark::State& State) {
    TGameOfLife model;
    PrepareGrid(model, RotateEdge);
    TBitGrid grid = model.Grid();
    const TCellRect whole{0, 0, RotateEdge, RotateEdge};
    for (auto _ : State) {
        const TBitGrid turned = CellBlocks::RotatedCells(CellBlocks::CopyCells(grid, whole), true);
        CellBlocks::WriteCells(grid, turned, 0, 0);
    }
    State.SetItemsProcessed(State.iterations() * RotateEdge * RotateEdge);
}
BENCHMARK(RotateCellsAlone)->Unit(benchmark::kMillisecond);

void RotateCommand(benchmark::State& State) {
    TGameOfLife model;
    PrepareGrid(model, RotateEdge);
    TEditHistory history;
    const TCellRect whole{0, 0, RotateEdge, RotateEdge};
    for (auto _ : State)
        RotateSelection(history, model, whole, true);
    State.SetItemsProcessed(State.iterations() * RotateEdge * RotateEdge);
}
BENCHMARK(RotateCommand)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
