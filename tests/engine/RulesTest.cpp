#include "EngineTestSupport.h"

#include "TGameOfLife.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

namespace {

struct TMoveCase {
    const char* Label;
    std::vector<std::string> Before;
    std::vector<std::string> After;
};

class ParityMove : public testing::TestWithParam<TMoveCase> {};

TEST_P(ParityMove, MakesCellsActiveOnAnOddNumberOfActiveNeighbours) {
    TTesserine model;
    SetGrid(model, GetParam().Before);
    model.DoMove();
    EXPECT_EQ(model.PixelsMatrix(), Joined(GetParam().After));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParityMove,
    testing::Values(
        TMoveCase{"SingleCell",
                  {"00000", "00000", "00100", "00000", "00000"},
                  {"00000", "01110", "01010", "01110", "00000"}},
        TMoveCase{"EightNeighboursIsEven", {"111", "111", "111"}, {"111", "101", "111"}},
        TMoveCase{"SevenNeighboursIsOdd", {"111", "101", "110"}, {"000", "011", "010"}},
        TMoveCase{"WallsStayAndDoNotCount", {"212", "202", "212"}, {"202", "202", "202"}},
        TMoveCase{"SurroundedByWalls", {"222", "212", "222"}, {"222", "202", "222"}},
        TMoveCase{"Corner", {"10", "00"}, {"01", "11"}},
        TMoveCase{"EmptyStaysEmpty", {"000", "000"}, {"000", "000"}}),
    [](const testing::TestParamInfo<TMoveCase>& Info) { return Info.param.Label; });

class LifeMove : public testing::TestWithParam<TMoveCase> {};

TEST_P(LifeMove, FollowsBirthOnThreeAndSurvivalOnTwoOrThree) {
    TGameOfLife model;
    SetGrid(model, GetParam().Before);
    model.DoMove();
    EXPECT_EQ(model.PixelsMatrix(), Joined(GetParam().After));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifeMove,
    testing::Values(
        TMoveCase{"Blinker",
                  {"00000", "00000", "01110", "00000", "00000"},
                  {"00000", "00100", "00100", "00100", "00000"}},
        TMoveCase{"Block", {"0000", "0110", "0110", "0000"}, {"0000", "0110", "0110", "0000"}},
        TMoveCase{"BirthOnThree", {"110", "100", "000"}, {"110", "110", "000"}},
        TMoveCase{"DeathOnFour", {"010", "111", "010"}, {"111", "101", "111"}},
        TMoveCase{"WallsDoNotCount", {"220", "200", "000"}, {"220", "200", "000"}},
        TMoveCase{"NoWrapAround", {"10001", "10001", "10001"}, {"00000", "11011", "00000"}},
        TMoveCase{"LonelyCellDies", {"000", "010", "000"}, {"000", "000", "000"}}),
    [](const testing::TestParamInfo<TMoveCase>& Info) { return Info.param.Label; });

TEST(LifeMove, NeitherCountsNorRecords) {
    TGameOfLife model;
    SetGrid(model, {"00000", "00000", "01110", "00000", "00000"});
    model.SetFirstMatrix(model.PixelsMatrix());
    for (int move = 0; move < 5; ++move)
        model.DoMove();
    EXPECT_EQ(model.MoveCount(), 0);
    EXPECT_EQ(model.HistoryCount(), 1u);
    model.MoveBack();
    EXPECT_EQ(model.PixelsMatrix(), Joined({"00000", "00100", "00100", "00100", "00000"}));
}

TEST(ParityMove, CountsAndRecordsEveryMove) {
    TTesserine model;
    SetGrid(model, {"0000", "0100", "0000"});
    model.SetFirstMatrix(model.PixelsMatrix());
    model.DoMove();
    model.DoMove();
    EXPECT_EQ(model.MoveCount(), 2);
    ASSERT_EQ(model.HistoryCount(), 3u);
    EXPECT_EQ(model.HistoryEntry(2).Matrix, model.PixelsMatrix());
    EXPECT_EQ(model.HistoryEntry(2).MoveNumber, 2);
}

// The word-parallel rules against the cell-at-a-time definition, on grid
// widths around the 64-cell word size where carries between words matter.
struct TGridSize {
    int Rows;
    int Columns;
};

class RuleAgainstDefinition : public testing::TestWithParam<TGridSize> {};

TEST_P(RuleAgainstDefinition, AgreesOverManyGenerations) {
    const auto [rows, columns] = GetParam();
    std::mt19937 generator(unsigned(rows * 1000 + columns));
    TTesserine parity;
    TGameOfLife life;
    for (TMatrixManager* model :
         {static_cast<TMatrixManager*>(&parity), static_cast<TMatrixManager*>(&life)}) {
        model->SetRows(rows);
        model->SetColumns(columns);
        model->SetPixelsMatrix(RandomGridText(generator, rows, columns, 0.35, 0.05));
    }
    std::string parityGrid = parity.PixelsMatrix();
    std::string lifeGrid = life.PixelsMatrix();
    for (int generation = 0; generation < 12; ++generation) {
        parity.DoMove();
        life.DoMove();
        parityGrid = ReferenceMove(parityGrid, rows, columns, false);
        lifeGrid = ReferenceMove(lifeGrid, rows, columns, true);
        ASSERT_EQ(parity.PixelsMatrix(), parityGrid) << "generation " << generation;
        ASSERT_EQ(life.PixelsMatrix(), lifeGrid) << "generation " << generation;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RuleAgainstDefinition,
                         testing::Values(TGridSize{1, 1}, TGridSize{2, 63}, TGridSize{3, 64},
                                         TGridSize{5, 65}, TGridSize{7, 130}, TGridSize{64, 1},
                                         TGridSize{33, 200}, TGridSize{0, 9}),
                         [](const testing::TestParamInfo<TGridSize>& Info) {
                             return std::to_string(Info.param.Rows) + "x" +
                                    std::to_string(Info.param.Columns);
                         });

} // namespace
