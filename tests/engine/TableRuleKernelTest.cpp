#include "EngineTestSupport.h"

#include "MapRuleText.h"
#include "RuleFamilies.h"
#include "TCellRules.h"
#include "TTableRule.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <tuple>

namespace {

// A generation one cell at a time straight from the rule's table: the block
// of each cell read through the topology (Empty past a plane's edge, walls
// Empty), its next state looked up.
std::string ReferenceGeneration(const std::string& Grid, int Rows, int Columns,
                                const TNeighbourhoodTable& Table, const TTopology& Topology) {
    return CellByCellGeneration(Grid, Rows, Columns, [&](int Row, int Col) {
        return Table.NextState(BlockAt(Grid, Rows, Columns, Row, Col, Topology));
    });
}

// A table with no symmetry at all, as only a MAP text can write it.
std::string RandomMapText() {
    std::mt19937 generator(99);
    TNeighbourhoodTable table;
    for (unsigned block = 0; block < TNeighbourhoodTable::BlockCount; ++block)
        table.SetNextState(block, generator() % 3 == 0);
    return MapText(table);
}

// Letters at every count, those above four among them, whose blocks the
// counted form tells apart by their Empty cells.
const std::string RuleTexts[] = {"B2-a/S12",       "B3/S23-a4ei6",
                                 "B2cek3i/S12cei", "B0/S8",
                                 "B2/S013V",       "B0134/S4V",
                                 "B2/S34H",        "B2o/S2m34H",
                                 "B01e2k/S3-c",    "B2ek3-ai5ry6k7c/S1c4tw5-c6i7e8",
                                 RandomMapText()};

struct TGridSize {
    int Rows, Columns;
};

const TGridSize GridSizes[] = {{1, 1}, {2, 2}, {3, 70}, {5, 5}, {64, 64}, {9, 129}, {33, 33}};

using TTableCase = std::tuple<std::size_t, std::size_t>;

class TableRuleKernel : public testing::TestWithParam<TTableCase> {};

// The rule as the program chose it, and then each form of its program with
// each kernel, from the same grid.
TEST_P(TableRuleKernel, MatchesTheTableCellAtATime) {
    const auto [ruleIndex, topologyIndex] = GetParam();
    const std::string& text = RuleTexts[ruleIndex];
    const TTopology& topology = NamedTopologies[topologyIndex].Topology;
    const std::shared_ptr<const TCellRule> rule = ParseCellRule(text);
    ASSERT_TRUE(rule) << text;
    const TNeighbourhoodTable table = TTableRule::Parse(text)->Table();
    const auto nextState = [&table](unsigned Block) { return table.NextState(Block); };
    const TRuleProgram programs[] = {TRuleProgram(nextState, TRuleProgram::TForm::Counted),
                                     TRuleProgram(nextState, TRuleProgram::TForm::Diagram)};
    std::mt19937 generator(5);
    for (const TGridSize size : GridSizes) {
        const std::string start = RandomGridText(generator, size.Rows, size.Columns, 0.4, 0.05);
        std::vector<std::string> expected{start};
        for (int generation = 0; generation < 3; ++generation)
            expected.push_back(
                ReferenceGeneration(expected.back(), size.Rows, size.Columns, table, topology));
        const auto check =
            [&](const std::function<void(const TBitGrid&, std::vector<TBitGrid::TWord>&)>& Move,
                const std::string& Kernel) {
                TBitGrid grid;
                grid.Reset(size.Rows, size.Columns);
                grid.Decode(start);
                std::vector<TBitGrid::TWord> next;
                for (int generation = 1; generation <= 3; ++generation) {
                    Move(grid, next);
                    grid.ReplaceActivePlane(next);
                    ASSERT_EQ(grid.Encode(), expected[std::size_t(generation)])
                        << text << " " << topology.Text() << " " << size.Rows << "x" << size.Columns
                        << " " << Kernel << " generation " << generation;
                }
            };
        check(
            [&](const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next) {
                rule->NextGeneration(Grid, topology, Next);
            },
            "as chosen");
        for (const bool vector : {false, true}) {
            if (vector && !TCellRules::VectorKernelAvailable())
                continue;
            const TKernelChoice choice(vector);
            for (const TRuleProgram& program : programs)
                check(
                    [&](const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next) {
                        TCellRules::NextTable(Grid, Next, program, topology);
                    },
                    std::string(program.Form() == TRuleProgram::TForm::Counted ? "counted"
                                                                               : "diagram") +
                        (vector ? " vector" : " portable"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, TableRuleKernel,
                         testing::Combine(testing::Range(std::size_t(0), std::size(RuleTexts)),
                                          testing::Range(std::size_t(0),
                                                         std::size(NamedTopologies))));

} // namespace
