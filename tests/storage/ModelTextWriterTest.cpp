#include "GoldenFile.h"
#include "ModelText.h"
#include "TGameOfLife.h"
#include "TTesserine.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

constexpr const char* CrossGrid = "222222222"
                                  "200000002"
                                  "200000002"
                                  "200010002"
                                  "200111002"
                                  "200010002"
                                  "200000002"
                                  "200000002"
                                  "222222222";

TTesserine& MakeCross(TTesserine& Model) {
    Model.SetTag(3);
    Model.SetCaption("Cross");
    Model.SetRows(9);
    Model.SetColumns(9);
    Model.SetPixelSize(12);
    Model.SetShowCenterLines(true);
    Model.SetPixelsMatrix(CrossGrid);
    Model.Comments() = {
        "A cross of five active cells in the middle of a square of walls; watch it grow.",
        "[Deutsch.lng]", "Ein Kreuz aus f\u00fcnf aktiven Zellen."};
    return Model;
}

std::string CaptionLines(const std::string& Caption) {
    TGameOfLife model;
    model.SetCaption(Caption);
    const std::string text = ModelTextOf(model);
    const std::size_t start = text.find("  Caption = ");
    const std::size_t end = text.find("  Columns = ");
    return start == std::string::npos ? std::string() : text.substr(start, end - start);
}

} // namespace

TEST(ModelTextWriter, WritesTheCrossByteForByte) {
    TTesserine model;
    ExpectGolden(ModelTextOf(MakeCross(model)), "Cross.tsn");
}

TEST(ModelTextWriter, WritesANewModelIn45Lines) {
    TTesserine model;
    const std::string text = ModelTextOf(model);
    ExpectGolden(text, "NewTesserine.tsn");
}

TEST(ModelTextWriter, WritesToAStreamAtItsPosition) {
    TTesserine model;
    std::ostringstream output;
    output << "prefix";
    WriteModelText(model, output);
    EXPECT_EQ(output.str(), "prefix" + ModelTextOf(model));
}

TEST(ModelTextWriter, HeaderNamesANamedModel) {
    TGameOfLife model;
    model.SetName("Glider1");
    EXPECT_EQ(ModelTextOf(model).substr(0, 34), "object Glider1: TGameOfLife\r\n  Cap");
}

TEST(ModelTextWriter, LeavesOutEmptyAndDefaultValues) {
    TTesserine model;
    model.SetCaption("");
    model.SetTag(0);
    model.SetShowCenterLines(false);
    model.SetRows(0);
    EXPECT_EQ(ModelTextOf(model),
              "object TTesserine\r\n  Columns = 49\r\n  PixelSize = 10\r\n  Rows = 0\r\nend\r\n");
}

TEST(ModelTextWriter, WritesNegativeTagAndDesignPositionLast) {
    TTesserine model;
    model.SetTag(-7);
    model.SetRows(0);
    model.SetLeft(65535);
    model.SetTop(12);
    EXPECT_EQ(ModelTextOf(model),
              "object TTesserine\r\n  Tag = -7\r\n  Caption = 'Tesserine'\r\n  Columns = 49\r\n"
              "  PixelSize = 10\r\n  Rows = 0\r\n  Left = 65535\r\n  Top = 12\r\nend\r\n");
}

TEST(ModelTextWriter, WritesCommentListsWithEmptyAndCodedLines) {
    TTesserine model;
    model.SetRows(0);
    model.Comments() = {"", "It's", "a\tb"};
    const std::string text = ModelTextOf(model);
    EXPECT_NE(text.find("  Comments.Strings = (\r\n    ''\r\n    'It'#39's'\r\n    'a'#9'b')\r\n"),
              std::string::npos)
        << text;
}

struct TStringLayoutCase {
    const char* Name;
    std::string Caption;
    std::string Lines;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TStringLayoutCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class ModelTextStringLayout : public testing::TestWithParam<TStringLayoutCase> {};

TEST_P(ModelTextStringLayout, CutsAndCodesStrings) {
    EXPECT_EQ(CaptionLines(GetParam().Caption), GetParam().Lines);
}

const std::string A64(64, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelTextStringLayout,
    testing::Values(
        TStringLayoutCase{"SixtyFourStayOnTheLine", A64, "  Caption = '" + A64 + "'\r\n"},
        TStringLayoutCase{"SixtyFiveTakeTwoLines", A64 + "b",
                          "  Caption = \r\n    '" + A64 + "' +\r\n    'b'\r\n"},
        TStringLayoutCase{"ApostropheIsCoded", "It's", "  Caption = 'It'#39's'\r\n"},
        TStringLayoutCase{"ControlCharacters", "\t\r\n\0x"s, "  Caption = #9#13#10#0'x'\r\n"},
        TStringLayoutCase{"DeleteIsPlain", "a\x7f", "  Caption = 'a\x7f'\r\n"},
        TStringLayoutCase{"LatinAndCyrillic", "f\u00fcnf \u0414a",
                          "  Caption = 'f'#252'nf '#1044'a'\r\n"},
        TStringLayoutCase{"OutsideTheBasicPlaneTakesTwoCodes", "x\U0001F600",
                          "  Caption = 'x'#55357#56832\r\n"},
        TStringLayoutCase{"InvalidUtf8BytesAreLatinCodes", "a\xff\xc3",
                          "  Caption = 'a'#255#195\r\n"},
        TStringLayoutCase{"CodedCharacterCountsAsOne", std::string(63, 'a') + "\u00fc",
                          "  Caption = '" + std::string(63, 'a') + "'#252\r\n"},
        TStringLayoutCase{"PairSplitAtAPieceEnd", std::string(63, 'a') + "\U0001F600",
                          "  Caption = \r\n    '" + std::string(63, 'a') +
                              "'#55357 +\r\n    #56832\r\n"}),
    [](const testing::TestParamInfo<TStringLayoutCase>& Info) { return Info.param.Name; });
