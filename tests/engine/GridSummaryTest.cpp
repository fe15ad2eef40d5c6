#include "EngineTestSupport.h"

#include "GridSummary.h"
#include "TBitGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

struct TSummaryCase {
    int Rows, Columns;
    // The share of Active cells; 0 for a grid with one cell only.
    double ActiveShare;
};

// Rows of one, three, four and more words, with and without a part-vector
// tail, full and nearly empty.
const TSummaryCase SummaryCases[] = {
    {1, 1, 0.5},     {3, 63, 0.4},    {4, 64, 0.3},   {5, 65, 0.0},   {7, 200, 0.3},
    {9, 256, 0.001}, {11, 257, 0.35}, {2, 300, 0.0},  {33, 320, 0.5}, {16, 1024, 0.2},
    {40, 1000, 0.0}, {1, 4096, 0.01}, {64, 576, 0.34}};

TBitGrid RandomGrid(const TSummaryCase& Case, std::mt19937& Generator) {
    TBitGrid grid;
    grid.Reset(Case.Rows, Case.Columns);
    if (Case.ActiveShare == 0) {
        grid.SetCode(Case.Rows / 2, Case.Columns - 1, ccActive);
        return grid;
    }
    std::bernoulli_distribution active(Case.ActiveShare);
    for (int row = 0; row < Case.Rows; ++row)
        for (int col = 0; col < Case.Columns; ++col)
            if (active(Generator))
                grid.SetCode(row, col, ccActive);
    return grid;
}

TCellRect CellByCellBox(const TBitGrid& Grid) {
    int top = Grid.Rows(), left = Grid.Columns(), bottom = -1, right = -1;
    for (int row = 0; row < Grid.Rows(); ++row)
        for (int col = 0; col < Grid.Columns(); ++col)
            if (Grid.Code(row, col) == ccActive) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, col);
                right = std::max(right, col);
            }
    return bottom < 0 ? TCellRect{} : TCellRect{top, left, bottom - top + 1, right - left + 1};
}

TGridSummary SummaryWith(bool Vector, const TBitGrid& Grid) {
    const TKernelChoice choice(Vector);
    return SummarizeGrid(Grid);
}

// The vector pass is chosen where the processor has AVX2; the two passes
// agree to the bit, so that which one runs changes no result.
TEST(GridSummary, VectorAndPortablePassesGiveTheSameHashAndTheCellsBox) {
    if (!TCellRules::VectorKernelAvailable())
        GTEST_SKIP() << "this processor has no AVX2";
    std::mt19937 generator(2026);
    for (const TSummaryCase& summaryCase : SummaryCases) {
        SCOPED_TRACE(testing::Message() << summaryCase.Rows << " x " << summaryCase.Columns);
        const TBitGrid grid = RandomGrid(summaryCase, generator);
        const TGridSummary portable = SummaryWith(false, grid);
        const TGridSummary vector = SummaryWith(true, grid);
        EXPECT_EQ(vector.Hash, portable.Hash);
        EXPECT_EQ(vector.Box, portable.Box);
        EXPECT_EQ(vector.Box, CellByCellBox(grid));
    }
}

TEST(GridSummary, HashChangesWithOneCellAnywhere) {
    for (const bool vector : {false, true}) {
        SKIP_WITHOUT_AVX2(vector);
        TBitGrid grid;
        grid.Reset(9, 300);
        const std::uint64_t empty = SummaryWith(vector, grid).Hash;
        EXPECT_TRUE(SummaryWith(vector, grid).Box.IsEmpty());
        for (const int col : {0, 31, 32, 63, 64, 255, 256, 299}) {
            grid.SetCode(4, col, ccActive);
            EXPECT_NE(SummaryWith(vector, grid).Hash, empty) << col;
            grid.SetCode(4, col, ccEmpty);
        }
    }
}

} // namespace
