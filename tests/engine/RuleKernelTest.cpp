#include "EngineTestSupport.h"

#include "RuleFamilies.h"
#include "TCellRules.h"
#include "TGameOfLife.h"
#include "TLifeLikeRule.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <tuple>

namespace {

// A generation one cell at a time, as the rules are defined: walls stay and
// never count; beyond an edge the neighbour is the cell the topology joins
// there (the same cell again on a grid one or two cells across), or none.
std::string ReferenceGeneration(const std::string& Grid, int Rows, int Columns,
                                const TLifeRule& Rule, const TTopology& Topology) {
    constexpr unsigned itself = 1u << 4;
    return CellByCellGeneration(Grid, Rows, Columns, [&](int Row, int Col) {
        const unsigned block = BlockAt(Grid, Rows, Columns, Row, Col, Topology);
        const int count = std::popcount(block & ~itself);
        return (block & itself) != 0 ? Rule.SurvivesWith(count) : Rule.BornWith(count);
    });
}

const char* const Rules[] = {
    "B3/S23",    "B36/S23",     "B2/S",  "B3678/S34678", "B3/S012345678",
    "B368/S245", "B1357/S1357", "B0/S8", "B0/S",         "B012345678/S012345678",
    "B8/S0",     "B1/S1",       "B/S",   "B45678/S2345", "B35678/S5678",
    "B0123/S8"};

struct TGridSize {
    int Rows, Columns;
};

// Square grids too, where the sphere joins its edges.
const TGridSize GridSizes[] = {{1, 1},   {1, 3},   {2, 2},    {3, 1},   {5, 5},   {5, 63},
                               {4, 64},  {7, 65},  {64, 64},  {65, 65}, {3, 127}, {6, 128},
                               {9, 129}, {2, 200}, {11, 257}, {17, 300}};

using TKernelCase = std::tuple<bool, const char*, TNamedTopology>;

std::string CaseName(const char* Prefix, const char* RuleText, const TNamedTopology& Topology) {
    std::string name = Prefix;
    for (const char c : std::string(RuleText))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + Topology.Name;
}

class RuleKernel : public testing::TestWithParam<TKernelCase> {};

TEST_P(RuleKernel, MatchesTheCellAtATimeGenerationsOnEveryGridSize) {
    const auto [vector, ruleText, topology] = GetParam();
    SKIP_WITHOUT_AVX2(vector);
    const TKernelChoice choice(vector);
    const TLifeRule rule = *TLifeRule::Parse(ruleText);
    std::mt19937 generator(42);
    for (const TGridSize size : GridSizes) {
        TGameOfLife model;
        model.SetRule(ruleText);
        model.SetTopology(topology.Topology);
        model.SetRows(size.Rows);
        model.SetColumns(size.Columns);
        std::string grid = RandomGridText(generator, size.Rows, size.Columns, 0.4, 0.05);
        model.SetPixelsMatrix(grid);
        for (int generation = 0; generation < 4; ++generation) {
            grid = ReferenceGeneration(grid, size.Rows, size.Columns, rule, topology.Topology);
            model.DoMove();
            ASSERT_EQ(model.PixelsMatrix(), grid)
                << ruleText << " " << topology.Name << " " << size.Rows << "x" << size.Columns
                << " generation " << generation + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleKernel,
                         testing::Combine(testing::Bool(), testing::ValuesIn(Rules),
                                          testing::ValuesIn(NamedTopologies)),
                         [](const testing::TestParamInfo<TKernelCase>& Info) {
                             return CaseName(std::get<0>(Info.param) ? "Avx2_" : "Portable_",
                                             std::get<1>(Info.param), std::get<2>(Info.param));
                         });

// The programs that run the rules of other notations, made in either form
// from the table of a Life-like rule, move as that rule does with either
// kernel.
using TDiagramCase = std::tuple<bool, const char*, TNamedTopology>;

class RuleProgram : public testing::TestWithParam<TDiagramCase> {};

TEST_P(RuleProgram, MatchesTheCellAtATimeGenerationsOnEveryGridSize) {
    const auto [vector, ruleText, topology] = GetParam();
    SKIP_WITHOUT_AVX2(vector);
    const TKernelChoice choice(vector);
    const TLifeRule rule = *TLifeRule::Parse(ruleText);
    const auto nextState = [&rule](unsigned Block) {
        const int count = std::popcount(Block & ~0x10u);
        return (Block & 0x10u) != 0 ? rule.SurvivesWith(count) : rule.BornWith(count);
    };
    for (const TRuleProgram::TForm form :
         {TRuleProgram::TForm::Counted, TRuleProgram::TForm::Diagram}) {
        const TRuleProgram program(nextState, form);
        std::mt19937 generator(7);
        for (const TGridSize size : GridSizes) {
            TBitGrid grid;
            grid.Reset(size.Rows, size.Columns);
            std::string text = RandomGridText(generator, size.Rows, size.Columns, 0.4, 0.05);
            grid.Decode(text);
            std::vector<TBitGrid::TWord> next;
            for (int generation = 0; generation < 3; ++generation) {
                text = ReferenceGeneration(text, size.Rows, size.Columns, rule, topology.Topology);
                TCellRules::NextTable(grid, next, program, topology.Topology);
                grid.ReplaceActivePlane(next);
                ASSERT_EQ(grid.Encode(), text)
                    << ruleText << " " << topology.Name << " " << size.Rows << "x" << size.Columns;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleProgram,
                         testing::Combine(testing::Bool(),
                                          testing::Values("B3/S23", "B0/S8", "B2/S", "B1357/S1357",
                                                          "B45678/S2345"),
                                          testing::ValuesIn(NamedTopologies)),
                         [](const testing::TestParamInfo<TDiagramCase>& Info) {
                             return CaseName(std::get<0>(Info.param) ? "Avx2_" : "Portable_",
                                             std::get<1>(Info.param), std::get<2>(Info.param));
                         });

class SmallTorus : public testing::TestWithParam<bool> {};

// On a 1 x 3 torus each cell has its two row neighbours three times over
// (left, right, and again above and below through the wrapped rows) and
// itself twice (above and below); on a 2 x 2 torus each other cell counts
// twice (beside) or four times (diagonal), and a cell never counts itself.
TEST_P(SmallTorus, CountsACellAsOftenAsItWrapsOntoItsNeighbours) {
    SKIP_WITHOUT_AVX2(GetParam());
    const TKernelChoice choice(GetParam());
    TGameOfLife model;
    model.SetTorus(true);
    model.SetRule("B/S6");
    SetGrid(model, {"110"});
    model.DoMove();
    // Cell 0: itself twice, cell 1 three times, cell 2 three times: 5.
    // Cell 1: cell 0 three times, itself twice: 5. Neither survives on 6.
    EXPECT_EQ(model.PixelsMatrix(), "000");
    model.SetRule("B6/S5");
    SetGrid(model, {"110"});
    model.DoMove();
    // Cell 2: cells 0 and 1 three times each: 6, born.
    EXPECT_EQ(model.PixelsMatrix(), "111");
    model.SetRule("B/S8");
    SetGrid(model, {"1"});
    model.DoMove();
    EXPECT_EQ(model.PixelsMatrix(), "1");
    model.SetRule("B4/S4");
    SetGrid(model, {"10", "00"});
    model.DoMove();
    // A lone cell counts four times for its diagonal neighbour, twice for
    // the other two and not for itself.
    EXPECT_EQ(model.PixelsMatrix(), Joined({"00", "01"}));
}

INSTANTIATE_TEST_SUITE_P(Kernels, SmallTorus, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "Avx2" : "Portable";
                         });

TEST(TorusMove, CarriesAGliderAcrossEveryEdgeBackToItsStart) {
    TGameOfLife model;
    model.SetTorus(true);
    SetGrid(model, {"0100000", "0010000", "1110000", "0000000", "0000000", "0000000", "0000000",
                    "0000000"});
    const std::string start = model.PixelsMatrix();
    // A glider moves one cell down and right every four generations.
    for (int generation = 0; generation < 4 * 56; ++generation)
        model.DoMove();
    EXPECT_EQ(model.PixelsMatrix(), start);
    EXPECT_EQ(model.ActivePixelsCount(), 5);
}

TEST(TorusMove, WrapsTheParityRuleAndKeepsItsCounter) {
    TTesserine model;
    model.SetTorus(true);
    SetGrid(model, {"100", "000", "000"});
    model.SetFirstMatrix(model.PixelsMatrix());
    model.DoMove();
    EXPECT_EQ(model.PixelsMatrix(), Joined({"011", "111", "111"}));
    EXPECT_EQ(model.MoveCount(), 1);
    EXPECT_EQ(model.HistoryCount(), 2u);
}

} // namespace
