#include "EngineLimits.h"
#include "TGameOfLife.h"
#include "TLifeRule.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TRuleText {
    const char* Text;
    // The written form, or nullptr where the text is refused.
    const char* Written;
};

class LifeRuleText : public testing::TestWithParam<TRuleText> {};

TEST_P(LifeRuleText, ReadsIntoItsWrittenFormOrIsRefused) {
    const std::optional<TLifeRule> rule = TLifeRule::Parse(GetParam().Text);
    if (GetParam().Written == nullptr) {
        EXPECT_FALSE(rule) << rule->Text();
        return;
    }
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->Text(), GetParam().Written);
    EXPECT_EQ(TLifeRule::Parse(rule->Text()), rule);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LifeRuleText,
    testing::Values(TRuleText{"B3/S23", "B3/S23"}, TRuleText{"b36/s23", "B36/S23"},
                    TRuleText{"B63/S32", "B36/S23"}, TRuleText{"23/3", "B3/S23"},
                    TRuleText{"/2", "B2/S"}, TRuleText{"B2/S", "B2/S"}, TRuleText{"B/S", "B/S"},
                    TRuleText{"B0/S8", "B0/S8"},
                    TRuleText{"B876543210/S012345678", "B012345678/S012345678"},
                    TRuleText{"B3/S23 ", nullptr}, TRuleText{"B33/S23", nullptr},
                    TRuleText{"B3/S9", nullptr}, TRuleText{"S23/B3", nullptr},
                    TRuleText{"B3S23", nullptr}, TRuleText{"B3/S23/", nullptr},
                    TRuleText{"", nullptr}, TRuleText{"Life", nullptr},
                    TRuleText{"3/23/", nullptr}, TRuleText{"B3/S23:T10,10", nullptr}));

TEST(LifeRule, KnowsItsCounts) {
    const TLifeRule life = TLifeRule::Life();
    EXPECT_TRUE(life.BornWith(3));
    EXPECT_FALSE(life.BornWith(2));
    EXPECT_TRUE(life.SurvivesWith(2));
    EXPECT_FALSE(life.SurvivesWith(4));
    EXPECT_EQ(TLifeRule::Parity().Text(), "B1357/S1357");
}

TEST(GameOfLifeRule, IsLifeByDefaultAndKeepsItsRuleOnARefusal) {
    TGameOfLife model;
    EXPECT_EQ(model.Rule(), "B3/S23");
    EXPECT_FALSE(model.Torus());
    model.SetRule("b63/s32");
    EXPECT_EQ(model.Rule(), "B36/S23");
    try {
        model.SetRule("B9/S23");
        ADD_FAILURE() << "B9/S23 was taken";
    } catch (const EPropertyValueError& error) {
        EXPECT_STREQ(error.what(), "''B9/S23'' is not a valid rule");
    }
    EXPECT_EQ(model.Rule(), "B36/S23");
}

} // namespace
