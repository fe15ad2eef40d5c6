#include "PatternIdentity.h"
#include "EngineTestSupport.h"
#include "RuleFamilies.h"
#include "TSplitMix64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid of Rows × Columns with Picture ('o' Active, '#' Wall, anything else
// Empty) drawn from (Row, Col).
TBitGrid Drawn(int Rows, int Columns, const std::vector<std::string>& Picture, int Row, int Col) {
    TBitGrid grid;
    grid.Reset(Rows, Columns);
    for (std::size_t line = 0; line < Picture.size(); ++line)
        for (std::size_t at = 0; at < Picture[line].size(); ++at) {
            const char cell = Picture[line][at];
            if (cell == 'o' || cell == '#')
                grid.SetCode(Row + int(line), Col + int(at), cell == 'o' ? ccActive : ccWall);
        }
    return grid;
}

TIdentity IdentifyIn(const std::string& Rule, const TBitGrid& Grid,
                     const TTopology& Topology = TTopology::Plane()) {
    return Identify(Grid, *ParseCellRule(Rule), Topology, DefaultIdentifyMoves);
}

const std::vector<std::string> Block{"oo", "oo"};
const std::vector<std::string> Blinker{"ooo"};
const std::vector<std::string> GliderSouthEast{".o.", "..o", "ooo"};
const std::vector<std::string> GliderNorthWest{"ooo", "o..", ".o."};
const std::vector<std::string> SpaceshipWest{".o..o", "o....", "o...o", "oooo."};
const std::vector<std::string> SpaceshipEast{"o..o.", "....o", "o...o", ".oooo"};
const std::vector<std::string> Pentadecathlon{".o.", ".o.", "o.o", ".o.", ".o.",
                                              ".o.", ".o.", "o.o", ".o.", ".o."};
const std::vector<std::string> Pulsar{
    "..ooo...ooo..", ".............", "o....o.o....o", "o....o.o....o", "o....o.o....o",
    "..ooo...ooo..", ".............", "..ooo...ooo..", "o....o.o....o", "o....o.o....o",
    "o....o.o....o", ".............", "..ooo...ooo.."};
const std::vector<std::string> Diehard{"......o.", "oo......", ".o...ooo"};

struct TKnownObject {
    const char* Name;
    const char* Rule;
    std::vector<std::string> Picture;
    TSettleKind Result;
    std::int64_t Period;
    const char* Apgcode;
};

class KnownObjectTest : public testing::TestWithParam<TKnownObject> {};

TEST_P(KnownObjectTest, IsIdentifiedWithItsPublishedCode) {
    const TKnownObject& known = GetParam();
    const TIdentity identity = IdentifyIn(known.Rule, Drawn(40, 40, known.Picture, 12, 12));
    EXPECT_EQ(identity.Result, known.Result);
    EXPECT_EQ(identity.Period, known.Period);
    EXPECT_EQ(identity.FromMove, 0);
    EXPECT_EQ(identity.Apgcode, known.Apgcode);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, KnownObjectTest,
    testing::Values(TKnownObject{"Block", "B3/S23", Block, TSettleKind::StillLife, 1, "xs4_33"},
                    TKnownObject{"BlockOfDayAndNight", "B3678/S34678", Block,
                                 TSettleKind::StillLife, 1, "xs4_33"},
                    TKnownObject{"Blinker", "B3/S23", Blinker, TSettleKind::Oscillator, 2, "xp2_7"},
                    TKnownObject{"Pulsar", "B3/S23", Pulsar, TSettleKind::Oscillator, 3,
                                 "xp3_co9nas0san9oczgoldlo0oldlogz1047210127401"},
                    TKnownObject{"Pentadecathlon", "B3/S23", Pentadecathlon,
                                 TSettleKind::Oscillator, 15, "xp15_4r4z4r4"},
                    TKnownObject{"GliderSouthEast", "B3/S23", GliderSouthEast,
                                 TSettleKind::Spaceship, 4, "xq4_153"},
                    TKnownObject{"GliderNorthWest", "B3/S23", GliderNorthWest,
                                 TSettleKind::Spaceship, 4, "xq4_153"},
                    TKnownObject{"GliderOfHighLife", "B36/S23", GliderSouthEast,
                                 TSettleKind::Spaceship, 4, "xq4_153"},
                    TKnownObject{"SpaceshipWest", "B3/S23", SpaceshipWest, TSettleKind::Spaceship,
                                 4, "xq4_6frc"},
                    TKnownObject{"SpaceshipEast", "B3/S23", SpaceshipEast, TSettleKind::Spaceship,
                                 4, "xq4_6frc"},
                    TKnownObject{"BlinkerOfIsotropicLife", "B3/S23-a", Blinker,
                                 TSettleKind::Oscillator, 2, "xp2_7"}),
    [](const testing::TestParamInfo<TKnownObject>& Info) { return std::string(Info.param.Name); });

TEST(PatternIdentityTest, SpaceshipsReportTheirDisplacementSpeedAndMod) {
    const TIdentity southEast = IdentifyIn("B3/S23", Drawn(40, 40, GliderSouthEast, 12, 12));
    EXPECT_EQ(southEast.Dx, 1);
    EXPECT_EQ(southEast.Dy, 1);
    EXPECT_EQ(southEast.Speed, "c/4 diagonal");
    EXPECT_EQ(southEast.Mod, 2);
    const TIdentity northWest = IdentifyIn("B3/S23", Drawn(40, 40, GliderNorthWest, 12, 12));
    EXPECT_EQ(northWest.Dx, -1);
    EXPECT_EQ(northWest.Dy, -1);
    const TIdentity west = IdentifyIn("B3/S23", Drawn(40, 40, SpaceshipWest, 12, 20));
    const TIdentity east = IdentifyIn("B3/S23", Drawn(40, 40, SpaceshipEast, 12, 12));
    EXPECT_EQ(west.Dx, -2);
    EXPECT_EQ(east.Dx, 2);
    EXPECT_EQ(east.Dy, 0);
    EXPECT_EQ(east.Speed, "c/2 orthogonal");
    EXPECT_EQ(east.Mod, 2);
    EXPECT_EQ(east.PopulationMin, 9);
    EXPECT_EQ(east.PopulationMax, 12);
    EXPECT_DOUBLE_EQ(east.PopulationMean, 10.5);
}

TEST(PatternIdentityTest, OscillatorsReportTheirPopulationBoxHeatAndMod) {
    const TIdentity blinker = IdentifyIn("B3/S23", Drawn(20, 20, Blinker, 8, 8));
    EXPECT_EQ(blinker.PopulationMin, 3);
    EXPECT_EQ(blinker.PopulationMax, 3);
    EXPECT_EQ(blinker.BoxWidth, 3);
    EXPECT_EQ(blinker.BoxHeight, 3);
    EXPECT_DOUBLE_EQ(blinker.Heat, 4.0);
    EXPECT_EQ(blinker.Mod, 1);
    EXPECT_TRUE(blinker.Speed.empty());
    const TIdentity block = IdentifyIn("B3/S23", Drawn(20, 20, Block, 8, 8));
    EXPECT_DOUBLE_EQ(block.Heat, 0.0);
    EXPECT_EQ(block.BoxWidth, 2);
    EXPECT_EQ(block.Mod, 1);
}

TEST(PatternIdentityTest, AMethuselahDiesAtItsKnownMove) {
    const TIdentity identity = IdentifyIn("B3/S23", Drawn(80, 80, Diehard, 38, 36));
    EXPECT_EQ(identity.Result, TSettleKind::Dies);
    EXPECT_EQ(identity.FromMove, 130);
    EXPECT_EQ(identity.Period, 0);
    EXPECT_TRUE(identity.Apgcode.empty());
}

TEST(PatternIdentityTest, AnEmptyGridDiesAtOnce) {
    const TIdentity identity = IdentifyIn("B3/S23", Drawn(10, 10, {}, 0, 0));
    EXPECT_EQ(identity.Result, TSettleKind::Dies);
    EXPECT_EQ(identity.FromMove, 0);
}

TEST(PatternIdentityTest, ACycleThatBeginsLaterReportsItsFirstMove) {
    // Ten cells in a row become the pentadecathlon.
    const TIdentity identity = IdentifyIn("B3/S23", Drawn(40, 40, {"oooooooooo"}, 20, 15));
    EXPECT_EQ(identity.Result, TSettleKind::Oscillator);
    EXPECT_EQ(identity.Period, 15);
    EXPECT_GT(identity.FromMove, 0);
    EXPECT_EQ(identity.Apgcode, "xp15_4r4z4r4");
}

TEST(PatternIdentityTest, ABlinkerAcrossTheEdgeOfATorusOscillatesWithoutACode) {
    const TIdentity identity =
        IdentifyIn("B3/S23", Drawn(10, 10, {"o", "o", "o"}, 0, 0), TTopology::Torus());
    const TIdentity wrapped = [] {
        TBitGrid grid = Drawn(10, 10, {"oo"}, 5, 0);
        grid.SetCode(5, 9, ccActive);
        return IdentifyIn("B3/S23", grid, TTopology::Torus());
    }();
    EXPECT_EQ(wrapped.Result, TSettleKind::Oscillator);
    EXPECT_EQ(wrapped.Period, 2);
    EXPECT_TRUE(wrapped.Apgcode.empty());
    EXPECT_EQ(identity.Result, TSettleKind::Oscillator);
}

TEST(PatternIdentityTest, AGliderOnATorusIsASpaceshipWhileClearOfTheEdges) {
    const TIdentity identity =
        IdentifyIn("B3/S23", Drawn(12, 12, GliderSouthEast, 2, 2), TTopology::Torus());
    EXPECT_EQ(identity.Result, TSettleKind::Spaceship);
    EXPECT_EQ(identity.Apgcode, "xq4_153");
}

TEST(PatternIdentityTest, AWallWhereABirthWouldBeStopsABlinker) {
    const TIdentity identity = IdentifyIn("B3/S23", Drawn(20, 20, {".#.", "ooo"}, 7, 8));
    EXPECT_EQ(identity.Result, TSettleKind::Dies);
    EXPECT_EQ(identity.FromMove, 2);
}

TEST(PatternIdentityTest, AStillLifeBesideAWallHasNoCode) {
    const TIdentity identity = IdentifyIn("B3/S23", Drawn(20, 20, {"oo#", "oo."}, 8, 8));
    EXPECT_EQ(identity.Result, TSettleKind::StillLife);
    EXPECT_TRUE(identity.Apgcode.empty());
}

TEST(PatternIdentityTest, ABudgetThatRunsOutReportsNoRepeat) {
    const TIdentity identity =
        Identify(Drawn(80, 80, Diehard, 38, 36), *LifeCellRule(), TTopology::Plane(), 50);
    EXPECT_EQ(identity.Result, TSettleKind::NoRepeat);
    EXPECT_GT(identity.PopulationMax, 0);
    EXPECT_FALSE(identity.Mod.has_value());
}

// One rule of each family.
const char* const FamilyRules[] = {
    "B3/S23",
    "B3/S2-i34q",
    "B2/S013V",
    "B2/S34H",
    "MAPARYXfhZofugWaH7oaIDogBZofuhogOiAaIDogIAAgAAWaH7oaIDogGiA6ICAAIAAaIDogIAAgACAAIAAAAAAAA",
    "R2,C0,M1,S6..9,B7..8,NM",
};

// Soups on small grids of every family and topology settle; each cycle
// reported is checked by running the rule itself.
TEST(PatternIdentityTest, SoupsSettleIntoTheCyclesReported) {
    TSplitMix64 random(7);
    for (const char* text : FamilyRules)
        for (const TNamedTopology& topology : NamedTopologies) {
            SCOPED_TRACE(std::string(text) + " on " + topology.Name);
            const auto rule = ParseCellRule(text);
            ASSERT_TRUE(rule);
            TBitGrid grid;
            grid.Reset(12, 12);
            for (int row = 0; row < 12; ++row)
                for (int col = 0; col < 12; ++col)
                    if (random.Next() % 3 == 0)
                        grid.SetCode(row, col, ccActive);
            const TIdentity identity = Identify(grid, *rule, topology.Topology, 20000);
            ASSERT_NE(identity.Result, TSettleKind::NoRepeat);
            std::vector<TBitGrid::TWord> next;
            for (std::int64_t move = 0; move < identity.FromMove; ++move) {
                rule->NextGeneration(grid, topology.Topology, next);
                grid.ReplaceActivePlane(next);
            }
            const TBitGrid start = grid;
            for (std::int64_t move = 0; move < identity.Period; ++move) {
                rule->NextGeneration(grid, topology.Topology, next);
                grid.ReplaceActivePlane(next);
            }
            if (identity.Result != TSettleKind::Spaceship) {
                EXPECT_TRUE(grid.SameCodes(start))
                    << SettleKindWord(identity.Result) << " of period " << identity.Period
                    << " from move " << identity.FromMove;
            }
        }
}

struct TSpeedCase {
    std::int64_t Period;
    int Dx;
    int Dy;
    const char* Text;
};

TEST(PatternIdentityTest, SpeedsAreWrittenAsLifeProgramsWriteThem) {
    for (const TSpeedCase& speed :
         {TSpeedCase{4, 1, 1, "c/4 diagonal"}, TSpeedCase{4, -2, 0, "c/2 orthogonal"},
          TSpeedCase{5, 0, 2, "2c/5 orthogonal"}, TSpeedCase{1, 1, 0, "c orthogonal"},
          TSpeedCase{6, 2, 1, "(2,1)c/6"}, TSpeedCase{6, -1, 2, "(2,1)c/6"},
          TSpeedCase{12, 4, 2, "(2,1)c/6"}, TSpeedCase{2, 0, 0, ""}})
        EXPECT_EQ(SpeedText(speed.Period, speed.Dx, speed.Dy), speed.Text) << speed.Text;
}

} // namespace
