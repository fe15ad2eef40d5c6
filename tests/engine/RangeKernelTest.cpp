#include "EngineTestSupport.h"

#include "RangeKernel.h"
#include "TCellRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <tuple>

namespace {

using TKind = TRangeNeighbourhood::TKind;

// The cells a custom shape's digits name, as its rule text writes them after
// "N@": the square of side 2R+1 row by row without its centre, four cells to
// a digit, the first in the highest bit.
std::vector<TTopology::TCell> CustomOffsets(const TRangeRule& Rule) {
    const std::string digits = Rule.Text().substr(Rule.Text().find("N@") + 2);
    const int range = Rule.Range();
    std::vector<TTopology::TCell> offsets;
    int cell = 0;
    for (const char digit : digits)
        for (int bit = 3; bit >= 0; --bit, ++cell) {
            const int square = cell < range * (2 * range + 2) ? cell : cell + 1;
            if (((std::stoi(std::string(1, digit), nullptr, 16) >> bit) & 1) != 0)
                offsets.push_back(
                    {square / (2 * range + 1) - range, square % (2 * range + 1) - range});
        }
    return offsets;
}

// Whether the cell Row rows down and Col columns right of the centre (both
// within the range) is among the cells the shape counts, as Life programs
// draw the shapes; the centre itself is left out by the caller.
bool InShape(TKind Kind, int Range, int Row, int Col) {
    const int rows = std::abs(Row);
    const int cols = std::abs(Col);
    switch (Kind) {
    case TKind::Moore:
        return true;
    case TKind::VonNeumann:
        return rows + cols <= Range;
    case TKind::Circular:
        return rows * rows + cols * cols <= Range * Range + Range;
    case TKind::Euclidean:
        return rows * rows + cols * cols <= Range * Range;
    case TKind::Checkerboard:
        return (rows + cols) % 2 == 1;
    case TKind::AlignedCheckerboard:
        return (rows + cols) % 2 == 0;
    case TKind::Cross:
        return rows == 0 || cols == 0;
    case TKind::Saltire:
        return rows == cols;
    case TKind::Star:
        return rows == 0 || cols == 0 || rows == cols;
    case TKind::Hash:
        return rows == 1 || cols == 1;
    case TKind::Hexagonal:
        return std::abs(Col - Row) <= Range;
    case TKind::Asterisk:
        return Row == 0 || Col == 0 || Row == Col;
    case TKind::Custom:
        break;
    }
    return false;
}

// Map gives a cell inside the grid back unchanged; asking it only outside
// keeps the reference quick enough for the larger grids.
std::optional<TTopology::TCell> CellAt(int Row, int Col, int Rows, int Columns,
                                       const TTopology& Topology) {
    if (Row >= 0 && Row < Rows && Col >= 0 && Col < Columns)
        return TTopology::TCell{Row, Col};
    return Topology.Map(Row, Col, Rows, Columns);
}

// The offsets of every cell of the square around a cell that the shape
// holds, the centre left out.
std::vector<TTopology::TCell> ShapeOffsets(const TRangeRule& Rule) {
    if (Rule.Neighbourhood().Kind() == TKind::Custom)
        return CustomOffsets(Rule);
    const int range = Rule.Range();
    std::vector<TTopology::TCell> offsets;
    for (int rowStep = -range; rowStep <= range; ++rowStep)
        for (int colStep = -range; colStep <= range; ++colStep)
            if ((rowStep != 0 || colStep != 0) &&
                InShape(Rule.Neighbourhood().Kind(), range, rowStep, colStep))
                offsets.push_back({rowStep, colStep});
    return offsets;
}

// A move one cell at a time, as the rules are defined: each cell of the
// shape seen through the topology; walls stay and never count.
std::string ReferenceMove(const std::string& Grid, int Rows, int Columns, const TRangeRule& Rule,
                          const TTopology& Topology) {
    const std::vector<TTopology::TCell> offsets = ShapeOffsets(Rule);
    std::string next(Grid.size(), '0');
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Columns; ++col) {
            const std::size_t at = std::size_t(row) * Columns + col;
            if (Grid[at] == '2') {
                next[at] = '2';
                continue;
            }
            int count = 0;
            for (const TTopology::TCell offset : offsets) {
                const auto cell =
                    CellAt(row + offset.Row, col + offset.Col, Rows, Columns, Topology);
                count += cell && Grid[std::size_t(cell->Row) * Columns + cell->Col] == '1';
            }
            const bool alive = Grid[at] == '1';
            next[at] = (alive ? Rule.SurvivesWith(count) : Rule.BornWith(count)) ? '1' : '0';
        }
    return next;
}

std::string KernelMove(const std::string& Text, int Rows, int Columns, const TRangeRule& Rule,
                       const TTopology& Topology) {
    TBitGrid grid;
    grid.Reset(Rows, Columns);
    grid.Decode(Text);
    std::vector<TBitGrid::TWord> next;
    NextRangeGeneration(Rule, grid, Topology, next);
    EXPECT_EQ(next.size(), grid.ActivePlane().size());
    for (int row = 0; row < Rows && !next.empty(); ++row)
        EXPECT_EQ(next[std::size_t(row + 1) * grid.WordsPerRow() - 1] & ~grid.LastWordMask(), 0u)
            << "padding bits of row " << row;
    grid.ReplaceActivePlane(next);
    return grid.Encode();
}

// Every shape (two of the user's own), the cell counted and not (M1), ranges
// 1, 2 and 5, a range wider than the small grids, and rules that are born
// on no neighbours.
const char* const Rules[] = {
    "R1,C0,S2-3,B3,NM",
    "R2,C0,S3-8,B4-6,NM",
    "R5,C0,M1,S34..58,B34..45,NM",
    "R7,C0,S10-60,B12-30,NM",
    "R2,C0,M1,S2..6,B3..5,NN",
    "R5,C0,S5-20,B8-14,NN",
    "R7,C0,S5-40,B6-20,NN",
    "R5,C0,S20-40,B25-35,NC",
    "R2,C0,S2-4,B3,6,N2",
    "R2,C0,S1-2,B2,NB",
    "R2,C0,S1-3,B2,ND",
    "R2,C0,S1,3,B2-3,N+",
    "R2,C0,S1-2,B2,NX",
    "R2,C0,S2-4,B3-4,N*",
    "R2,C2,S4-6,B5-6,N#",
    "R2,C0,S3-6,B4-5,NH",
    "R2,C0,S2-3,B3,NA",
    "R2,C0,S0-5,B0-2,NN",
    "R2,C0,S1-3,B2-3,N@891891",
    "R3,C0,S2-5,B3-4,N@5a3c0ff01e97",
};

struct TGridSize {
    int Rows, Columns;
};

const TGridSize GridSizes[] = {{1, 1}, {3, 5}, {64, 65}, {70, 130}};
// A sphere joins each edge to its neighbour, so its grids are square.
const TGridSize SquareSizes[] = {{1, 1}, {3, 3}, {64, 64}, {70, 70}};

using TKernelCase = std::tuple<const char*, TNamedTopology>;

class RangeKernel : public testing::TestWithParam<TKernelCase> {};

TEST_P(RangeKernel, MatchesTheCellAtATimeMovesOnEveryGridSize) {
    const auto [ruleText, topology] = GetParam();
    const TRangeRule rule = *TRangeRule::Parse(ruleText);
    const bool sphere = topology.Topology.Kind() == TTopology::TKind::Sphere;
    std::mt19937 generator(7);
    for (const TGridSize size : sphere ? SquareSizes : GridSizes) {
        std::string grid = RandomGridText(generator, size.Rows, size.Columns, 0.45, 0.05);
        // Two moves on the small grids, whose cells the wider ranges reach
        // many times over; one on the large grids keeps the reference quick.
        const int moves = size.Rows * size.Columns < 1000 ? 2 : 1;
        for (int move = 0; move < moves; ++move) {
            const std::string expected =
                ReferenceMove(grid, size.Rows, size.Columns, rule, topology.Topology);
            for (const bool vector : {false, true}) {
                const TKernelChoice choice(vector);
                ASSERT_EQ(KernelMove(grid, size.Rows, size.Columns, rule, topology.Topology),
                          expected)
                    << ruleText << " on " << topology.Name << " " << size.Rows << "x"
                    << size.Columns << " move " << move + 1 << (vector ? " vector" : "");
            }
            grid = expected;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RangeKernel,
                         testing::Combine(testing::ValuesIn(Rules),
                                          testing::ValuesIn(NamedTopologies)),
                         [](const testing::TestParamInfo<TKernelCase>& Info) {
                             std::string name;
                             for (const char c : std::string(std::get<0>(Info.param)))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::get<1>(Info.param).Name;
                         });

// Range one, Moore, the cell not counted: the Game of Life, which the
// range-one kernels already compute.
TEST(RangeKernelLife, GivesTheMovesOfTheLifeKernel) {
    const TRangeRule rule = *TRangeRule::Parse("R1,C0,M0,S2..3,B3..3,NM");
    std::mt19937 generator(11);
    for (const bool torus : {false, true}) {
        TBitGrid grid;
        grid.Reset(37, 150);
        grid.Decode(RandomGridText(generator, 37, 150, 0.35, 0.02));
        std::vector<TBitGrid::TWord> expected;
        std::vector<TBitGrid::TWord> next;
        const TTopology topology = torus ? TTopology::Torus() : TTopology::Plane();
        TCellRules::NextLife(grid, expected, topology);
        NextRangeGeneration(rule, grid, topology, next);
        EXPECT_EQ(next, expected) << (torus ? "torus" : "plane");
    }
}

// The vector kernel counts the square in 16-bit lanes whose running sums
// along a row wrap around many times on a wide, dense grid; its counts must
// still be those of the scalar kernel, up to the widest square it takes.
TEST(RangeKernelVector, CountsRightWhereTheRunningSumsWrap) {
    SKIP_WITHOUT_AVX2(true);
    std::mt19937 generator(23);
    for (const char* const text :
         {"R40,C0,S3000-5000,B3500-4000,NM", "R127,C0,M1,S30000-60000,B0-20000,40000-60000,NM"}) {
        const TRangeRule rule = *TRangeRule::Parse(text);
        TBitGrid grid;
        grid.Reset(90, 1500);
        grid.Decode(RandomGridText(generator, 90, 1500, 0.9, 0.02));
        std::vector<TBitGrid::TWord> scalar;
        std::vector<TBitGrid::TWord> vector;
        {
            const TKernelChoice choice(false);
            NextRangeGeneration(rule, grid, TTopology::Torus(), scalar);
        }
        NextRangeGeneration(rule, grid, TTopology::Torus(), vector);
        EXPECT_EQ(vector, scalar) << text;
    }
}

// Gnarl counts the cell itself: a lone cell has a count of one, so it
// survives, and each of its four von Neumann neighbours is born.
TEST(RangeKernelMiddle, CountsTheCellItselfWhenTheRuleSaysSo) {
    const TRangeRule rule = *TRangeRule::Parse("R1,C0,M1,S1..1,B1..1,NN");
    const std::string start = Joined({"00000", "00000", "00100", "00000", "00000"});
    EXPECT_EQ(KernelMove(start, 5, 5, rule, TTopology::Plane()),
              Joined({"00000", "00100", "01110", "00100", "00000"}));
}

// A grid of one cell on a torus sees itself at every offset: with range 2
// it counts itself 24 times, never as its own centre.
TEST(RangeKernelWrap, CountsACellAsOftenAsTheTorusWrapsItOntoItself) {
    const TRangeRule survives = *TRangeRule::Parse("R2,C0,S24,B,NM");
    const TRangeRule dies = *TRangeRule::Parse("R2,C0,S23,B,NM");
    EXPECT_EQ(KernelMove("1", 1, 1, survives, TTopology::Torus()), "1");
    EXPECT_EQ(KernelMove("1", 1, 1, dies, TTopology::Torus()), "0");
    EXPECT_EQ(KernelMove("1", 1, 1, survives, TTopology::Plane()), "0");
}

} // namespace
