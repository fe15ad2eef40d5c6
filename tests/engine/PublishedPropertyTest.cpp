#include "EngineTestSupport.h"

#include "EngineLimits.h"
#include "TGameOfLife.h"
#include "TPublishedProperty.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

namespace {

TEST(PublishedProperties, AreListedInDeclarationOrderWithTheirKindsAndDefaults) {
    const std::vector<std::pair<std::string_view, TPropertyKind>> expected{
        {"Name", TPropertyKind::String},        {"Tag", TPropertyKind::Integer},
        {"Caption", TPropertyKind::String},     {"Columns", TPropertyKind::Integer},
        {"Comments", TPropertyKind::Strings},   {"PixelSize", TPropertyKind::Integer},
        {"Rows", TPropertyKind::Integer},       {"ShowCenterLines", TPropertyKind::Boolean},
        {"PixelsMatrix", TPropertyKind::String}};
    const auto properties = PublishedProperties();
    ASSERT_EQ(properties.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(properties[index].Name, expected[index].first);
        EXPECT_EQ(properties[index].Kind, expected[index].second);
        const bool hasDefault = properties[index].DeclaredDefault.has_value();
        EXPECT_EQ(hasDefault,
                  expected[index].first == "Tag" || expected[index].first == "ShowCenterLines");
    }
    EXPECT_EQ(FindPublishedProperty("Tag")->DeclaredDefault, TPropertyValue(std::int32_t(0)));
    EXPECT_EQ(FindPublishedProperty("ShowCenterLines")->DeclaredDefault, TPropertyValue(false));
}

struct TRoundTripCase {
    std::string_view Name;
    TPropertyValue Value;
};

class PropertyWrite : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(PropertyWrite, GoesThroughTheSetterAndReadsBack) {
    TGameOfLife model;
    const TPublishedProperty* property = FindPublishedProperty(GetParam().Name);
    ASSERT_NE(property, nullptr);
    property->Write(model, GetParam().Value);
    EXPECT_EQ(property->Read(model), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, PropertyWrite,
    testing::Values(TRoundTripCase{"Name", std::string("Glider")},
                    TRoundTripCase{"Tag", std::int32_t(-7)},
                    TRoundTripCase{"Caption", std::string("A glider")},
                    TRoundTripCase{"Columns", std::int32_t(12)},
                    TRoundTripCase{"Comments", std::vector<std::string>{"one", "", "three"}},
                    TRoundTripCase{"PixelSize", std::int32_t(3)},
                    TRoundTripCase{"Rows", std::int32_t(0)},
                    TRoundTripCase{"ShowCenterLines", true},
                    TRoundTripCase{"PixelsMatrix", std::string(2401, '2')}),
    [](const testing::TestParamInfo<TRoundTripCase>& Info) {
        return std::string(Info.param.Name);
    });

TEST(PropertyWrite, HasTheSettersEffects) {
    TTesserine model;
    SetGrid(model, {"11", "11"});
    TRedrawCounter redraws(model);
    FindPublishedProperty("Rows")->Write(model, std::int32_t(3));
    EXPECT_EQ(redraws.Count(), 2);
    EXPECT_EQ(model.PixelsMatrix(), "000000");
}

TEST(PropertyWrite, RefusesBadValuesAndWrongKinds) {
    TTesserine model;
    EXPECT_THROW(FindPublishedProperty("Rows")->Write(model, std::int32_t(-1)),
                 EPropertyValueError);
    EXPECT_THROW(FindPublishedProperty("Name")->Write(model, std::string("9lives")),
                 EPropertyValueError);
    EXPECT_THROW(FindPublishedProperty("Rows")->Write(model, std::string("10")),
                 std::bad_variant_access);
    EXPECT_EQ(model.Rows(), 49);
}

TEST(FindPublishedProperty, IgnoresTheCaseOfLettersOnly) {
    EXPECT_EQ(FindPublishedProperty("pixelsMATRIX"), &PublishedProperties()[8]);
    EXPECT_EQ(FindPublishedProperty("Pixels"), nullptr);
    EXPECT_EQ(FindPublishedProperty(""), nullptr);
}

} // namespace
