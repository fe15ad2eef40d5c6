#include "EStorageError.h"
#include "ModelText.h"
#include "TEvolution.h"
#include "TGameOfLife.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

namespace {

// A rule and a torus follow the grid, as a kind's own properties follow
// those of every model; the defaults are not written.
TEST(ModelTextRule, IsWrittenAfterTheGridOnlyWhenNotTheDefault) {
    TGameOfLife life;
    life.SetRows(1);
    life.SetColumns(2);
    EXPECT_EQ(ModelTextOf(life).find("Rule"), std::string::npos);
    EXPECT_EQ(ModelTextOf(life).find("Torus"), std::string::npos);
    life.SetRule("23/36");
    life.SetTorus(true);
    const std::string text = ModelTextOf(life);
    EXPECT_NE(text.find("  PixelsMatrix = '00'\r\n  Rule = 'B36/S23'\r\n  Torus = True\r\nend"),
              std::string::npos)
        << text;
    TGameOfLife read;
    ReadModelText(text, read);
    EXPECT_EQ(read.Rule(), "B36/S23");
    EXPECT_TRUE(read.Torus());
    EXPECT_EQ(ModelTextOf(read), text);
}

TEST(ModelTextRule, TorusOfATesserineModelReadsBack) {
    TTesserine tesserine;
    tesserine.SetTorus(true);
    const std::string text = ModelTextOf(tesserine);
    EXPECT_NE(text.find("  Torus = True\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Rule"), std::string::npos);
    TTesserine read;
    ReadModelText(text, read);
    EXPECT_TRUE(read.Torus());
}

struct TRefusedLine {
    const char* Label;
    const char* Line;
    const char* Message;
};

class ModelTextRuleRefusal : public testing::TestWithParam<TRefusedLine> {};

TEST_P(ModelTextRuleRefusal, NamesTheProperty) {
    const std::string text =
        std::string("object TGameOfLife\r\n") + GetParam().Line + "\r\nend\r\n";
    TGameOfLife life;
    try {
        ReadModelText(text, life);
        ADD_FAILURE() << "read";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), GetParam().Message);
    }
    EXPECT_EQ(life.Rule(), "B3/S23");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ModelTextRuleRefusal,
    testing::Values(
        TRefusedLine{"BadDigit", "  Rule = 'B9/S23'",
                     "Error reading TGameOfLife.Rule: Invalid property value"},
        TRefusedLine{"NotAString", "  Rule = 3",
                     "Error reading TGameOfLife.Rule: Invalid property value"},
        TRefusedLine{"TorusNotBoolean", "  Torus = 'yes'",
                     "Error reading TGameOfLife.Torus: Invalid property value"}),
    [](const testing::TestParamInfo<TRefusedLine>& Info) { return Info.param.Label; });

TEST(ModelTextRule, EvolutionHasNeitherRuleNorTorus) {
    for (const char* line : {"  Torus = True", "  Rule = 'B3/S23'"}) {
        TEvolution evolution;
        EXPECT_THROW(ReadModelText(std::string("object TEvolution\r\n") + line + "\r\nend\r\n",
                                   evolution),
                     EReadError);
    }
    TTesserine tesserine;
    EXPECT_THROW(ReadModelText("object TTesserine\r\n  Rule = 'B3/S23'\r\nend\r\n", tesserine),
                 EReadError);
}

} // namespace
