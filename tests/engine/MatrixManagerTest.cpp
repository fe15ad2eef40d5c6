#include "EngineTestSupport.h"

#include "EngineLimits.h"
#include "TPackedCells.h"
#include "TesserineUnit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TKindCase {
    TModelKind Kind;
    const char* ClassName;
    const char* Caption;
};

class NewModel : public testing::TestWithParam<TKindCase> {};

TEST_P(NewModel, StartsAsAnEmpty49By49GridWithItsDefaults) {
    const std::unique_ptr<TMatrixManager> model = CreateModel(GetParam().Kind);
    EXPECT_STREQ(model->ClassName(), GetParam().ClassName);
    EXPECT_EQ(KindOf(*model), GetParam().Kind);
    EXPECT_EQ(model->Caption(), GetParam().Caption);
    EXPECT_EQ(model->Rows(), 49);
    EXPECT_EQ(model->Columns(), 49);
    EXPECT_EQ(model->PixelSize(), 10);
    EXPECT_FALSE(model->ShowCenterLines());
    EXPECT_EQ(model->MoveCount(), 0);
    EXPECT_EQ(model->PixelsMatrix(), std::string(2401, '0'));
    EXPECT_EQ(model->FirstMatrix(), "");
    EXPECT_EQ(model->HistoryCount(), 0u);
    EXPECT_TRUE(model->Comments().empty());
    EXPECT_EQ(model->Name(), "");
    EXPECT_EQ(model->Tag(), 0);
    EXPECT_EQ(model->MatrixChanged().ListenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NewModel,
    testing::Values(TKindCase{TModelKind::Tesserine, "TTesserine", "Tesserine"},
                    TKindCase{TModelKind::GameOfLife, "TGameOfLife", "GameOfLife"},
                    TKindCase{TModelKind::Evolution, "TEvolution", "Evolution"}),
    [](const testing::TestParamInfo<TKindCase>& Info) { return std::string(Info.param.Caption); });

// Decoding on a 2 x 3 model whose first state is "010000" and which has made
// one parity move, so that the counter is 1 and the history holds two entries.
struct TDecodingCase {
    const char* Label;
    std::string Value;
    std::string Grid;
    int MoveCount;
    std::size_t HistoryCount;
    int Redraws;
};

class Decoding : public testing::TestWithParam<TDecodingCase> {
protected:
    // Sets the value through Decode and checks the outcome of the case.
    void Check(const std::function<void(TMatrixManager&)>& Decode) {
        TTesserine model;
        SetGrid(model, {"010", "000"});
        model.SetFirstMatrix(model.PixelsMatrix());
        model.DoMove();
        ASSERT_EQ(model.MoveCount(), 1);
        TRedrawCounter redraws(model);

        Decode(model);

        EXPECT_EQ(model.PixelsMatrix(), GetParam().Grid);
        EXPECT_EQ(model.MoveCount(), GetParam().MoveCount);
        EXPECT_EQ(model.HistoryCount(), GetParam().HistoryCount);
        EXPECT_EQ(redraws.Count(), GetParam().Redraws);
        EXPECT_EQ(model.FirstMatrix(), "010000");
    }
};

TEST_P(Decoding, FollowsTheDecodingRule) {
    Check([](TMatrixManager& Model) { Model.SetPixelsMatrix(GetParam().Value); });
}

// A model file's grid arrives packed; a value of cell digits alone must have
// the same effect in that form.
TEST_P(Decoding, FollowsTheSameRuleForPackedCells) {
    TPackedCells cells;
    if (!cells.Append(GetParam().Value)) {
        EXPECT_EQ(cells.Length(), 0) << "only cell digits can be packed";
        return;
    }
    Check([&cells](TMatrixManager& Model) { Model.SetPixelsMatrix(cells); });
}

INSTANTIATE_TEST_SUITE_P(
    Values, Decoding,
    testing::Values(TDecodingCase{"Complete", "120120", "120120", 1, 2, 1},
                    TDecodingCase{"EqualToFirst", "010000", "010000", 0, 2, 1},
                    TDecodingCase{"LongerUsesItsStart", "0100002222", "010000", 1, 2, 1},
                    TDecodingCase{"OneTooShort", "12012", "000000", 0, 0, 2},
                    TDecodingCase{"BadCharacter", "120320", "000000", 0, 0, 2},
                    TDecodingCase{"BadCharacterPastTheGrid", "120120x", "120120", 1, 2, 1},
                    TDecodingCase{"Empty", "", "101111", 1, 2, 0}),
    [](const testing::TestParamInfo<TDecodingCase>& Info) { return Info.param.Label; });

TEST(Decoding, SetsTheCounterToZeroWhileThereIsNoFirstState) {
    TTesserine model;
    SetGrid(model, {"010", "000"});
    model.DoMove();
    model.DoMove();
    EXPECT_EQ(model.MoveCount(), 0);
    ASSERT_EQ(model.HistoryCount(), 2u);
    EXPECT_EQ(model.HistoryEntry(1).MoveNumber, 0);
}

TEST(Decoding, OfAGridWithoutCellsKeepsItEmpty) {
    TTesserine model;
    model.SetRows(0);
    model.SetPixelsMatrix("0123");
    EXPECT_EQ(model.PixelsMatrix(), "");
    EXPECT_EQ(model.Columns(), 49);
}

struct TRedrawCase {
    const char* Label;
    TModelKind Kind;
    std::function<void(TMatrixManager&)> Operation;
    int Redraws;
};

class Redraws : public testing::TestWithParam<TRedrawCase> {};

TEST_P(Redraws, AreCountedPerOperation) {
    const std::unique_ptr<TMatrixManager> model = CreateModel(GetParam().Kind);
    SetGrid(*model, {"0120", "1000", "0000"});
    TRedrawCounter redraws(*model);
    GetParam().Operation(*model);
    EXPECT_EQ(redraws.Count(), GetParam().Redraws);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Redraws,
    testing::Values(
        TRedrawCase{"ClearMatrix", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.ClearMatrix(false); }, 1},
        TRedrawCase{"ClearMatrixKeepingHistory", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.ClearMatrix(true); }, 1},
        TRedrawCase{"EvolutionClearMatrix", TModelKind::Evolution,
                    [](TMatrixManager& M) { M.ClearMatrix(false); }, 1},
        TRedrawCase{"Columns", TModelKind::Tesserine, [](TMatrixManager& M) { M.SetColumns(7); },
                    2},
        TRedrawCase{"Rows", TModelKind::GameOfLife, [](TMatrixManager& M) { M.SetRows(7); }, 2},
        TRedrawCase{"PixelSize", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.SetPixelSize(4); }, 1},
        TRedrawCase{"Caption", TModelKind::Tesserine, [](TMatrixManager& M) { M.SetCaption("x"); },
                    0},
        TRedrawCase{"Comments", TModelKind::Tesserine,
                    [](TMatrixManager& M) {
                        M.SetComments({"a", "b"});
                    },
                    0},
        TRedrawCase{"ShowCenterLines", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.SetShowCenterLines(true); }, 0},
        TRedrawCase{"SetFirstMatrix", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.SetFirstMatrix(M.PixelsMatrix()); }, 0},
        TRedrawCase{"PixelsMatrix", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.SetPixelsMatrix("000000000000"); }, 1},
        TRedrawCase{"BadPixelsMatrix", TModelKind::Evolution,
                    [](TMatrixManager& M) { M.SetPixelsMatrix("00000000000"); }, 2},
        TRedrawCase{"EmptyPixelsMatrix", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.SetPixelsMatrix(""); }, 0},
        TRedrawCase{"MoveBackWithoutHistory", TModelKind::Tesserine,
                    [](TMatrixManager& M) { M.MoveBack(); }, 0},
        TRedrawCase{"MoveBack", TModelKind::Tesserine,
                    [](TMatrixManager& M) {
                        M.SetFirstMatrix(M.PixelsMatrix());
                        M.DoMove();
                        M.MoveBack();
                    },
                    2},
        TRedrawCase{"ParityMove", TModelKind::Tesserine, [](TMatrixManager& M) { M.DoMove(); }, 1},
        TRedrawCase{"LifeMove", TModelKind::GameOfLife, [](TMatrixManager& M) { M.DoMove(); }, 1},
        TRedrawCase{"EvolutionMove", TModelKind::Evolution, [](TMatrixManager& M) { M.DoMove(); },
                    2}),
    [](const testing::TestParamInfo<TRedrawCase>& Info) { return Info.param.Label; });

TEST(History, StepsBackThroughParityMovesToTheFirstState) {
    TTesserine model;
    SetGrid(model, {"00000", "00000", "00100", "00000", "00000"});
    const std::string first = model.PixelsMatrix();
    model.SetFirstMatrix(first);
    model.DoMove();
    const std::string a = model.PixelsMatrix();
    model.DoMove();
    const std::string b = model.PixelsMatrix();
    ASSERT_EQ(model.MoveCount(), 2);
    ASSERT_EQ(model.HistoryCount(), 3u);
    EXPECT_EQ(model.HistoryEntry(0), (THistoryEntry{first, 0}));
    EXPECT_EQ(model.HistoryEntry(1), (THistoryEntry{a, 1}));
    EXPECT_EQ(model.HistoryEntry(2), (THistoryEntry{b, 2}));

    model.MoveBack();
    EXPECT_EQ(model.PixelsMatrix(), a);
    EXPECT_EQ(model.MoveCount(), 1);
    EXPECT_EQ(model.HistoryCount(), 2u);

    model.MoveBack();
    EXPECT_EQ(model.PixelsMatrix(), first);
    EXPECT_EQ(model.MoveCount(), 0);
    EXPECT_EQ(model.HistoryCount(), 1u);

    TRedrawCounter redraws(model);
    model.MoveBack();
    EXPECT_EQ(model.PixelsMatrix(), first);
    EXPECT_EQ(redraws.Count(), 0);
}

TEST(History, RecordsAMoveBackToTheFirstStateWithMoveNumberZero) {
    TTesserine model;
    model.SetRows(4);
    model.SetColumns(4);
    model.SetFirstMatrix(model.PixelsMatrix());
    model.DoMove();
    EXPECT_EQ(model.MoveCount(), 0);
    ASSERT_EQ(model.HistoryCount(), 2u);
    EXPECT_EQ(model.HistoryEntry(1), (THistoryEntry{std::string(16, '0'), 0}));
}

TEST(History, IsEmptiedByClearMatrixButKeptWhenAsked) {
    TTesserine model;
    SetGrid(model, {"010", "000"});
    model.SetFirstMatrix(model.PixelsMatrix());
    model.DoMove();
    model.ClearMatrix(true);
    EXPECT_EQ(model.MoveCount(), 1);
    EXPECT_EQ(model.HistoryCount(), 2u);
    EXPECT_EQ(model.PixelsMatrix(), "000000");
    model.ClearMatrix(false);
    EXPECT_EQ(model.MoveCount(), 0);
    EXPECT_EQ(model.HistoryCount(), 0u);
    EXPECT_EQ(model.FirstMatrix(), "010000");
}

TEST(Dimensions, ChangingRowsEmptiesTheGridButKeepsTheFirstState) {
    TTesserine model;
    std::string first(2401, '0');
    for (std::size_t i = 0; i < first.size(); i += 3)
        first[i] = '1';
    model.SetPixelsMatrix(first);
    model.SetFirstMatrix(first);
    model.SetRows(10);
    EXPECT_EQ(model.PixelsMatrix(), std::string(490, '0'));
    EXPECT_EQ(model.HistoryCount(), 0u);
    EXPECT_EQ(model.MoveCount(), 0);
    EXPECT_EQ(model.FirstMatrix(), first);
    model.SetPixelsMatrix(model.FirstMatrix());
    EXPECT_EQ(model.PixelsMatrix(), first.substr(0, 490));
}

struct TLimitCase {
    const char* Label;
    std::function<void(TMatrixManager&)> Setter;
    bool Refused;
};

class Limits : public testing::TestWithParam<TLimitCase> {};

TEST_P(Limits, AreEnforcedByTheSetters) {
    TTesserine model;
    SetGrid(model, {"012", "210"});
    model.SetPixelSize(2);
    if (!GetParam().Refused) {
        EXPECT_NO_THROW(GetParam().Setter(model));
        return;
    }
    TRedrawCounter redraws(model);
    EXPECT_THROW(GetParam().Setter(model), EPropertyValueError);
    EXPECT_EQ(model.Rows(), 2);
    EXPECT_EQ(model.Columns(), 3);
    EXPECT_EQ(model.PixelSize(), 2);
    EXPECT_EQ(model.PixelsMatrix(), "012210");
    EXPECT_EQ(redraws.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Limits,
    testing::Values(
        TLimitCase{"NegativeRows", [](TMatrixManager& M) { M.SetRows(-1); }, true},
        TLimitCase{"ZeroRows", [](TMatrixManager& M) { M.SetRows(0); }, false},
        TLimitCase{"MostRows", [](TMatrixManager& M) { M.SetRows(4096); }, false},
        TLimitCase{"TooManyRows", [](TMatrixManager& M) { M.SetRows(4097); }, true},
        TLimitCase{"NegativeColumns", [](TMatrixManager& M) { M.SetColumns(-5); }, true},
        TLimitCase{"ZeroColumns", [](TMatrixManager& M) { M.SetColumns(0); }, false},
        TLimitCase{"TooManyColumns", [](TMatrixManager& M) { M.SetColumns(1 << 30); }, true},
        TLimitCase{"ZeroPixelSize", [](TMatrixManager& M) { M.SetPixelSize(0); }, true},
        TLimitCase{"NegativePixelSize", [](TMatrixManager& M) { M.SetPixelSize(-3); }, true},
        TLimitCase{"LargestPixelSize", [](TMatrixManager& M) { M.SetPixelSize(256); }, false},
        TLimitCase{"TooLargePixelSize", [](TMatrixManager& M) { M.SetPixelSize(257); }, true},
        TLimitCase{"LargestGrid",
                   [](TMatrixManager& M) {
                       M.SetRows(4096);
                       M.SetColumns(4096);
                   },
                   false}),
    [](const testing::TestParamInfo<TLimitCase>& Info) { return Info.param.Label; });

// A model file sets Columns, PixelSize and Rows in that order, so a valid
// model may pass through a combination whose picture would be too large.
TEST(Limits, SizeSettersAcceptAnyCombinationWithinTheirRanges) {
    TTesserine model;
    model.SetColumns(4096);
    model.SetPixelSize(64);
    model.SetRows(1);
    EXPECT_EQ(model.Columns(), 4096);
    EXPECT_EQ(model.PixelSize(), 64);
    EXPECT_EQ(model.Rows(), 1);
}

class ComponentName : public testing::TestWithParam<std::pair<std::string, bool>> {};

TEST_P(ComponentName, MustBeEmptyOrAnIdentifier) {
    TGameOfLife model;
    model.SetName("Before");
    const auto& [name, valid] = GetParam();
    if (valid) {
        model.SetName(name);
        EXPECT_EQ(model.Name(), name);
        return;
    }
    try {
        model.SetName(name);
        ADD_FAILURE() << "accepted " << name;
    } catch (const EPropertyValueError& error) {
        EXPECT_EQ(std::string(error.what()), "''" + name + "'' is not a valid component name");
    }
    EXPECT_EQ(model.Name(), "Before");
}

INSTANTIATE_TEST_SUITE_P(Names, ComponentName,
                         testing::Values(std::pair{std::string(""), true},
                                         std::pair{std::string("Model1"), true},
                                         std::pair{std::string("_private_9"), true},
                                         std::pair{std::string("1Model"), false},
                                         std::pair{std::string("two words"), false},
                                         std::pair{std::string("dash-ed"), false},
                                         std::pair{std::string("Caf\xE9"), false},
                                         std::pair{std::string(255, 'N'), true},
                                         std::pair{std::string(256, 'N'), false}),
                         [](const testing::TestParamInfo<std::pair<std::string, bool>>& Info) {
                             return "Case" + std::to_string(Info.index);
                         });

struct TNeighbourCase {
    int Row;
    int Col;
    int Count;
};

class Neighbours : public testing::TestWithParam<TNeighbourCase> {};

TEST_P(Neighbours, CountActiveCellsInsideTheGridOnly) {
    TTesserine model;
    SetGrid(model, {"111", "121", "111"});
    EXPECT_EQ(model.NeighboursCount(GetParam().Row, GetParam().Col), GetParam().Count);
}

INSTANTIATE_TEST_SUITE_P(Cells, Neighbours,
                         testing::Values(TNeighbourCase{1, 1, 8}, TNeighbourCase{0, 0, 2},
                                         TNeighbourCase{0, 1, 4}, TNeighbourCase{2, 2, 2},
                                         TNeighbourCase{-1, -1, 1}, TNeighbourCase{3, 1, 3},
                                         TNeighbourCase{5, 5, 0}),
                         [](const testing::TestParamInfo<TNeighbourCase>& Info) {
                             const auto name = [](int Value) {
                                 return (Value < 0 ? "Minus" : "") +
                                        std::to_string(std::abs(Value));
                             };
                             return "Row" + name(Info.param.Row) + "Col" + name(Info.param.Col);
                         });

TEST(Cells, OutsideTheGridReadAsEmptyAndIgnoreWrites) {
    TTesserine model;
    SetGrid(model, {"12", "01"});
    model.SetCellCode(2, 0, ccWall);
    model.SetCellCode(0, -1, ccWall);
    EXPECT_EQ(model.CellCode(-1, 0), ccEmpty);
    EXPECT_EQ(model.CellCode(1, 2), ccEmpty);
    EXPECT_EQ(model.CellObject(0, 0), nullptr);
    EXPECT_EQ(model.PixelsMatrix(), "1201");
    EXPECT_EQ(model.ActivePixelsCount(), 2);
    model.SetCellCode(0, 1, ccActive);
    EXPECT_EQ(model.CellCode(0, 1), ccActive);
    EXPECT_EQ(model.ActivePixelsCount(), 3);
}

} // namespace
