#include "EngineTestSupport.h"

#include "TTesserine.h"

#include <gtest/gtest.h>

namespace {

class HistoryRoundTrip : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HistoryRoundTrip, GivesBackEveryStateExactlyAndStepsBackThroughThem) {
    const auto [rows, columns] = GetParam();
    std::mt19937 generator(unsigned(rows + 100 * columns));
    TTesserine model;
    model.SetRows(rows);
    model.SetColumns(columns);
    model.SetPixelsMatrix(RandomGridText(generator, rows, columns, 0.3, 0.1));
    model.SetFirstMatrix(model.PixelsMatrix());
    std::vector<THistoryEntry> states{{model.PixelsMatrix(), 0}};
    for (int move = 0; move < 40; ++move) {
        model.DoMove();
        states.push_back({model.PixelsMatrix(), model.MoveCount()});
    }
    ASSERT_EQ(model.HistoryCount(), states.size());
    for (std::size_t index = 0; index < states.size(); ++index)
        ASSERT_EQ(model.HistoryEntry(index), states[index]) << "entry " << index;
    for (std::size_t index = states.size() - 1; index-- > 0;) {
        model.MoveBack();
        ASSERT_EQ(model.PixelsMatrix(), states[index].Matrix);
        ASSERT_EQ(model.MoveCount(), states[index].MoveNumber);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HistoryRoundTrip,
                         testing::Values(std::pair{1, 1}, std::pair{7, 70}, std::pair{3, 64},
                                         std::pair{9, 5}, std::pair{2, 129}));

TEST(History, KeepsTextsThatAreNoCompleteGridAsGiven) {
    TTesserine model;
    SetGrid(model, {"010", "000"});
    for (const std::string& text :
         {std::string(""), std::string("12"), std::string("0100001"), std::string("01x000")}) {
        model.SetFirstMatrix(text);
        ASSERT_EQ(model.HistoryCount(), 1u);
        EXPECT_EQ(model.HistoryEntry(0), (THistoryEntry{text, 0}));
    }
}

TEST(History, StepBackToABadTextEmptiesTheGridAndTheHistory) {
    TTesserine model;
    SetGrid(model, {"010", "000"});
    model.SetFirstMatrix("01x000");
    model.DoMove();
    TRedrawCounter redraws(model);
    model.MoveBack();
    EXPECT_EQ(model.PixelsMatrix(), "000000");
    EXPECT_EQ(model.HistoryCount(), 0u);
    EXPECT_EQ(model.MoveCount(), 0);
    EXPECT_EQ(redraws.Count(), 2);
}

TEST(History, RemembersWallsThatChangedBetweenMoves) {
    TTesserine model;
    SetGrid(model, {"0120", "0000", "0000"});
    model.SetFirstMatrix(model.PixelsMatrix());
    model.DoMove();
    const std::string firstMove = model.PixelsMatrix();
    model.SetPixelsMatrix("100000000222");
    model.DoMove();
    const std::string secondMove = model.PixelsMatrix();
    EXPECT_EQ(model.HistoryEntry(0).Matrix, "012000000000");
    EXPECT_EQ(model.HistoryEntry(1).Matrix, firstMove);
    EXPECT_EQ(model.HistoryEntry(2).Matrix, secondMove);
    EXPECT_EQ(secondMove.substr(9), "222");
    model.MoveBack();
    EXPECT_EQ(model.PixelsMatrix(), firstMove);
    EXPECT_EQ(model.MoveCount(), 1);
    model.MoveBack();
    EXPECT_EQ(model.PixelsMatrix(), "012000000000");
    EXPECT_EQ(model.MoveCount(), 0);
}

} // namespace
