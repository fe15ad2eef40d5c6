#include "EngineTestSupport.h"

#include "TEvolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

// A random source that gives the values of a script, row before column.
class TScript {
public:
    void Drop(int Row, int Col) {
        FValues.push_back(std::uint32_t(Row));
        FValues.push_back(std::uint32_t(Col));
    }
    TEvolution::TRandomSource Source() {
        return [this](std::uint32_t) {
            EXPECT_FALSE(FValues.empty()) << "the move drew more cells than scripted";
            if (FValues.empty())
                return std::uint32_t(0);
            const std::uint32_t value = FValues.front();
            FValues.pop_front();
            return value;
        };
    }
    bool Finished() const { return FValues.empty(); }

private:
    std::deque<std::uint32_t> FValues;
};

class EvolutionTest : public testing::Test {
protected:
    void SetUp() override {
        FModel.SetRandomSource(FScript.Source());
        FModel.SetRows(6);
        FModel.SetColumns(8);
    }
    // One move whose search finds (Row, Col) at its first draw.
    void Drop(int Row, int Col) {
        FScript.Drop(Row, Col);
        FModel.DoMove();
        ASSERT_TRUE(FScript.Finished());
    }
    std::vector<TPoint> CellsOf(const TLiveObject& Colony) const {
        std::vector<TPoint> cells;
        for (int index = 0; index < Colony.CellCount(); ++index)
            cells.push_back(Colony.GetCell(index));
        return cells;
    }

    TScript FScript;
    TEvolution FModel;
};

TEST_F(EvolutionTest, NewModelHasNoColonies) {
    TEvolution model;
    EXPECT_TRUE(model.Colonies().empty());
    EXPECT_EQ(model.ColonyStatistics(), "");
}

TEST_F(EvolutionTest, FirstMoveSeedsOneGreenColony) {
    Drop(2, 5);
    ASSERT_EQ(FModel.Colonies().size(), 1u);
    const TLiveObject& colony = *FModel.Colonies()[0];
    EXPECT_EQ(CellsOf(colony), (std::vector<TPoint>{{5, 2}}));
    EXPECT_EQ(colony.Energy(), 500);
    EXPECT_EQ(colony.GetColor(), clGreen);
    EXPECT_EQ(FModel.CellObject(2, 5), &colony);
    EXPECT_EQ(FModel.CellCode(2, 5), ccEmpty);
    EXPECT_EQ(FModel.PixelsMatrix(), std::string(48, '0'));
    EXPECT_EQ(FModel.MoveCount(), 1);
    EXPECT_EQ(FModel.ColonyStatistics(), "1");
}

TEST_F(EvolutionTest, SearchPassesOverTakenCellsAndEveryDrawAgesTheColonies) {
    Drop(0, 0);
    FScript.Drop(0, 0);
    FScript.Drop(0, 0);
    FScript.Drop(4, 4);
    FModel.DoMove();
    ASSERT_TRUE(FScript.Finished());
    ASSERT_EQ(FModel.Colonies().size(), 2u);
    EXPECT_EQ(FModel.Colonies()[0]->Energy(), 497);
    EXPECT_EQ(CellsOf(*FModel.Colonies()[1]), (std::vector<TPoint>{{4, 4}}));
}

TEST_F(EvolutionTest, ColonyOutsideMergesDiesAfterItsFiveHundredthMove) {
    FModel.SetRows(64);
    FModel.SetColumns(64);
    Drop(0, 0);
    const TLiveObject* first = FModel.Colonies()[0].get();
    for (int move = 1; move <= 500; ++move) {
        Drop(2 * (1 + (move - 1) / 31), 2 * (1 + (move - 1) % 31));
        const bool alive = FModel.Colonies()[0].get() == first;
        ASSERT_EQ(alive, move < 500) << "after move " << move;
    }
    EXPECT_EQ(FModel.CellObject(0, 0), nullptr);
}

TEST_F(EvolutionTest, NewCellBetweenTwoSingleCellsTakesTheLastFound) {
    Drop(0, 0);
    Drop(0, 2);
    Drop(1, 1);
    ASSERT_EQ(FModel.Colonies().size(), 1u);
    const TLiveObject& colony = *FModel.Colonies()[0];
    EXPECT_EQ(CellsOf(colony), (std::vector<TPoint>{{1, 1}, {2, 0}}));
    EXPECT_EQ(colony.Energy(), 1000);
    EXPECT_EQ(colony.GetColor(), clMaroon);
    EXPECT_EQ(FModel.CellObject(0, 0), nullptr);
    EXPECT_EQ(FModel.CellObject(0, 2), &colony);
    EXPECT_EQ(FModel.CellObject(1, 1), &colony);
}

TEST_F(EvolutionTest, WinnerGainsTheNewCellOnlyAgainstARivalOfItsOwnSize) {
    Drop(0, 0);
    Drop(0, 1);
    Drop(0, 4);
    Drop(0, 3);
    ASSERT_EQ(FModel.ColonyStatistics(), "2");
    Drop(1, 2);
    ASSERT_EQ(FModel.Colonies().size(), 1u);
    const TLiveObject* winner = FModel.Colonies()[0].get();
    EXPECT_EQ(CellsOf(*winner), (std::vector<TPoint>{{4, 0}, {3, 0}, {2, 1}}));
    EXPECT_EQ(winner->GetColor(), clRed);

    Drop(2, 0);
    Drop(1, 0);
    ASSERT_EQ(FModel.ColonyStatistics(), "1/1");
    Drop(2, 1);
    ASSERT_EQ(FModel.Colonies().size(), 1u);
    EXPECT_EQ(FModel.Colonies()[0].get(), winner);
    EXPECT_EQ(winner->CellCount(), 3);
    for (const auto& [row, col] : {std::pair{2, 1}, std::pair{1, 0}, std::pair{2, 0}})
        EXPECT_EQ(FModel.CellObject(row, col), nullptr);
}

TEST_F(EvolutionTest, WallsStayAndActiveCellsGoAtTheFirstMove) {
    FModel.SetPixelsMatrix("21000000"
                           "01200000"
                           "00000000"
                           "00000000"
                           "00000000"
                           "00000002");
    Drop(4, 4);
    EXPECT_EQ(FModel.PixelsMatrix(), "20000000"
                                     "00200000"
                                     "00000000"
                                     "00000000"
                                     "00000000"
                                     "00000002");
}

TEST_F(EvolutionTest, MoveShowsTheEmptyGridThenTheResult) {
    Drop(1, 1);
    FModel.SetCellCode(0, 7, ccWall);
    TRedrawCounter redraws(FModel);
    std::vector<std::string> shown;
    std::vector<bool> colonyShown;
    redraws.Panel().SetOnMatrixChanged([&](TMatrixPanel&) {
        shown.push_back(FModel.PixelsMatrix());
        colonyShown.push_back(FModel.CellObject(1, 1) != nullptr);
    });
    Drop(4, 4);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::string(48, '0'));
    EXPECT_FALSE(colonyShown[0]);
    EXPECT_EQ(shown[1][7], '2');
    EXPECT_TRUE(colonyShown[1]);
}

TEST_F(EvolutionTest, MoveOnAGridWithoutEmptyCellsSeedsNothingAndEnds) {
    FModel.SetRows(1);
    FModel.SetColumns(2);
    Drop(0, 0);
    FModel.SetCellCode(0, 1, ccWall);
    TRedrawCounter redraws(FModel);
    FModel.DoMove();
    EXPECT_EQ(FModel.MoveCount(), 2);
    EXPECT_EQ(redraws.Count(), 2);
    ASSERT_EQ(FModel.Colonies().size(), 1u);
    EXPECT_EQ(FModel.Colonies()[0]->Energy(), 500);

    FModel.SetRows(0);
    FModel.DoMove();
    EXPECT_EQ(FModel.MoveCount(), 1);
    EXPECT_TRUE(FModel.Colonies().empty());
}

TEST_F(EvolutionTest, StatisticsCountColoniesBySizeSmallestFirst) {
    for (const auto& [row, col] :
         {std::pair{0, 0}, std::pair{0, 2}, std::pair{0, 4}, std::pair{0, 6}, std::pair{2, 0}})
        Drop(row, col);
    TLiveObject& two = *FModel.Colonies()[3];
    two.AddCell(7, 0);
    TLiveObject& four = *FModel.Colonies()[4];
    four.AddCell(0, 3);
    four.AddCell(1, 3);
    four.AddCell(2, 3);
    EXPECT_EQ(FModel.ColonyStatistics(), "3/1/1");
}

TEST_F(EvolutionTest, StatisticsCountLargeColoniesLikeAnyOther) {
    FModel.SetRows(20);
    FModel.SetColumns(20);
    Drop(0, 0);
    Drop(10, 10);
    TLiveObject& colony = *FModel.Colonies()[0];
    for (int cell = 1; cell < 77; ++cell)
        colony.AddCell(cell % 20, cell / 20);
    EXPECT_EQ(FModel.ColonyStatistics(), "1/1");
    colony.AddCell(19, 19);
    colony.AddCell(18, 19);
    EXPECT_EQ(colony.CellCount(), 79);
    EXPECT_EQ(FModel.ColonyStatistics(), "1/1");
}

TEST_F(EvolutionTest, ClearMatrixDropsColoniesAndCounterEvenWhenKeepingHistory) {
    FModel.SetFirstMatrix(FModel.PixelsMatrix());
    Drop(1, 1);
    FModel.ClearMatrix(true);
    EXPECT_TRUE(FModel.Colonies().empty());
    EXPECT_EQ(FModel.MoveCount(), 0);
    EXPECT_EQ(FModel.HistoryCount(), 1u);
    EXPECT_EQ(FModel.CellObject(1, 1), nullptr);
}

TEST_F(EvolutionTest, BackDoesNothingAndFirstKeepsTheColonies) {
    FModel.SetFirstMatrix(FModel.PixelsMatrix());
    Drop(1, 1);
    Drop(3, 3);
    FModel.MoveBack();
    EXPECT_EQ(FModel.MoveCount(), 2);
    FModel.SetPixelsMatrix(FModel.FirstMatrix());
    EXPECT_EQ(FModel.MoveCount(), 0);
    EXPECT_EQ(FModel.CellObject(1, 1), nullptr);
    EXPECT_EQ(FModel.Colonies().size(), 2u);
    Drop(5, 7);
    EXPECT_NE(FModel.CellObject(1, 1), nullptr);
}

// The rule exactly as defined: one draw at a time, every colony aged after
// every draw, dead colonies' cells left in place until the rebuild.
class TReferenceEvolution {
public:
    struct TColony {
        int Id;
        std::vector<TPoint> Cells;
        std::int64_t Energy;
    };

    TReferenceEvolution(int Rows, int Columns, const std::string& Grid)
        : FRows(Rows), FColumns(Columns), FCells(Grid.size()) {
        for (std::size_t cell = 0; cell < Grid.size(); ++cell)
            FCells[cell] = Grid[cell] - '0';
    }

    void DoMove(const TEvolution::TRandomSource& Random) {
        // Without an Empty cell the move gives the search up.
        while (std::find(FCells.begin(), FCells.end(), 0) != FCells.end()) {
            const int row = int(Random(std::uint32_t(FRows)));
            const int col = int(Random(std::uint32_t(FColumns)));
            for (std::size_t index = FColonies.size(); index-- > 0;)
                if (--FColonies[index].Energy < 1)
                    FColonies.erase(FColonies.begin() + std::ptrdiff_t(index));
            if (Cell(row, col) == 0) {
                Seed(row, col);
                break;
            }
        }
        Rebuild();
    }

    std::string Encoded() const {
        std::string text;
        for (const int cell : FCells)
            text += cell <= 2 ? char('0' + cell) : '0';
        return text;
    }
    const std::vector<TColony>& Colonies() const { return FColonies; }
    int ColonyAt(int Row, int Col) const {
        for (std::size_t index = 0; index < FColonies.size(); ++index)
            if (FColonies[index].Id == Cell(Row, Col) - FirstId)
                return int(index);
        return -1;
    }

private:
    static constexpr int FirstId = 3;

    int& Cell(int Row, int Col) { return FCells[std::size_t(Row) * FColumns + Col]; }
    int Cell(int Row, int Col) const { return FCells[std::size_t(Row) * FColumns + Col]; }
    TColony* Living(int Value) {
        for (TColony& colony : FColonies)
            if (colony.Id == Value - FirstId)
                return &colony;
        return nullptr;
    }

    void Seed(int Row, int Col) {
        FColonies.push_back(TColony{FNextId, {TPoint{Col, Row}}, 500});
        Cell(Row, Col) = FirstId + FNextId++;
        std::vector<int> block;
        std::size_t best = 0;
        for (int row = Row - 1; row <= Row + 1; ++row)
            for (int col = Col - 1; col <= Col + 1; ++col) {
                if (row < 0 || row >= FRows || col < 0 || col >= FColumns)
                    continue;
                const TColony* colony = Living(Cell(row, col));
                if (colony == nullptr ||
                    std::find(block.begin(), block.end(), colony->Id) != block.end())
                    continue;
                block.push_back(colony->Id);
                if (colony->Cells.size() >= best) {
                    best = colony->Cells.size();
                    std::rotate(block.begin(), block.end() - 1, block.end());
                }
            }
        if (block.size() < 2)
            return;
        TColony winner = *Living(block[0] + FirstId);
        const TColony& second = *Living(block[1] + FirstId);
        if (winner.Cells.size() == 1) {
            winner.Cells.push_back(second.Cells[0]);
            winner.Energy += 500;
        } else if (winner.Cells.size() == second.Cells.size()) {
            winner.Cells.push_back(TPoint{Col, Row});
            winner.Energy += 500;
        }
        std::erase_if(FColonies, [&](const TColony& Colony) {
            return std::find(block.begin(), block.end(), Colony.Id) != block.end();
        });
        FColonies.push_back(winner);
    }

    void Rebuild() {
        const std::vector<int> before = FCells;
        std::fill(FCells.begin(), FCells.end(), 0);
        for (const TColony& colony : FColonies)
            for (const TPoint& point : colony.Cells)
                Cell(point.Y, point.X) = FirstId + colony.Id;
        for (std::size_t cell = 0; cell < FCells.size(); ++cell)
            if (before[cell] == 2)
                FCells[cell] = 2;
    }

    int FRows;
    int FColumns;
    std::vector<int> FCells;
    std::vector<TColony> FColonies;
    int FNextId = 0;
};

struct TCrowdCase {
    int Rows;
    int Columns;
    double WallShare;
    int Moves;
};

class EvolutionAgainstDefinition : public testing::TestWithParam<TCrowdCase> {};

TEST_P(EvolutionAgainstDefinition, AgreesMoveByMove) {
    const auto [rows, columns, wallShare, moves] = GetParam();
    std::mt19937 layout(unsigned(rows * 31 + columns));
    const std::string start = RandomGridText(layout, rows, columns, 0.1, wallShare);
    TEvolution model;
    model.SetRows(rows);
    model.SetColumns(columns);
    model.SetPixelsMatrix(start);
    TReferenceEvolution reference(rows, columns, start);
    std::mt19937 modelDraws(7);
    std::mt19937 referenceDraws(7);
    const auto sourceOf = [](std::mt19937& Generator) {
        return [&Generator](std::uint32_t Limit) { return std::uint32_t(Generator() % Limit); };
    };
    model.SetRandomSource(sourceOf(modelDraws));
    const TEvolution::TRandomSource referenceSource = sourceOf(referenceDraws);

    for (int move = 1; move <= moves; ++move) {
        model.DoMove();
        reference.DoMove(referenceSource);
        ASSERT_EQ(model.PixelsMatrix(), reference.Encoded()) << "move " << move;
        ASSERT_EQ(model.Colonies().size(), reference.Colonies().size()) << "move " << move;
        for (std::size_t index = 0; index < model.Colonies().size(); ++index) {
            const TLiveObject& colony = *model.Colonies()[index];
            ASSERT_EQ(colony.Energy(), reference.Colonies()[index].Energy) << "move " << move;
            ASSERT_EQ(colony.CellCount(), int(reference.Colonies()[index].Cells.size()));
            for (int cell = 0; cell < colony.CellCount(); ++cell)
                ASSERT_EQ(colony.GetCell(cell), reference.Colonies()[index].Cells[cell]);
        }
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                const int index = reference.ColonyAt(row, col);
                const TTesserineBase* expected =
                    index < 0 ? nullptr : model.Colonies()[std::size_t(index)].get();
                ASSERT_EQ(model.CellObject(row, col), expected) << "move " << move;
            }
    }
    EXPECT_EQ(model.MoveCount(), moves);
}

INSTANTIATE_TEST_SUITE_P(Grids, EvolutionAgainstDefinition,
                         testing::Values(TCrowdCase{6, 7, 0.1, 3000}, TCrowdCase{3, 3, 0.0, 2000},
                                         TCrowdCase{12, 70, 0.05, 1500},
                                         TCrowdCase{4, 4, 0.7, 600}),
                         [](const testing::TestParamInfo<TCrowdCase>& Info) {
                             return std::to_string(Info.param.Rows) + "x" +
                                    std::to_string(Info.param.Columns);
                         });

} // namespace
