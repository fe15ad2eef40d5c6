#include "CounterTexts.h"

#include "TEvolution.h"
#include "TGameOfLife.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

namespace {

TEST(CounterTexts, CountActiveCellsOrColoniesByKind) {
    TTesserine parity;
    parity.SetCellCode(1, 1, ccActive);
    parity.SetCellCode(1, 2, ccWall);
    parity.SetFirstMatrix(parity.PixelsMatrix());
    parity.DoMove();
    EXPECT_EQ(MovesCounterText(parity), "1");
    EXPECT_EQ(ActivePixelsCounterText(parity), std::to_string(parity.ActivePixelsCount()));

    TGameOfLife life;
    life.SetCellCode(0, 0, ccActive);
    EXPECT_EQ(ActivePixelsCounterText(life), "1");

    // Cells 0, 1 and 3 of a one-row grid: colonies, whose statistics show.
    TEvolution evolution;
    evolution.SetRows(1);
    evolution.SetColumns(4);
    const std::uint32_t columns[] = {0, 1, 3};
    int draw = 0;
    evolution.SetRandomSource(
        [&](std::uint32_t Limit) { return Limit == 1 ? 0u : columns[draw++ % 3]; });
    for (int move = 0; move < 3; ++move)
        evolution.DoMove();
    EXPECT_EQ(MovesCounterText(evolution), "3");
    EXPECT_EQ(ActivePixelsCounterText(evolution), evolution.ColonyStatistics());
    EXPECT_FALSE(ActivePixelsCounterText(evolution).empty());
}

} // namespace
