#include "EStorageError.h"
#include "ModelText.h"
#include "TEvolution.h"
#include "TGameOfLife.h"
#include "TTesserine.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace std::string_literals;

std::string Block(const std::string& Lines) {
    return "object TTesserine\r\n" + Lines + "end\r\n";
}

struct TReadCase {
    const char* Name;
    std::string Text;
    std::function<void(const TMatrixManager&)> Check;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TReadCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class ModelTextReading : public testing::TestWithParam<TReadCase> {};

TEST_P(ModelTextReading, AppliesTheText) {
    TTesserine model;
    ReadModelText(GetParam().Text, model);
    GetParam().Check(model);
}

void ExpectCaption(const TMatrixManager& Model, const std::string& Caption) {
    EXPECT_EQ(Model.Caption(), Caption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelTextReading,
    testing::Values(
        TReadCase{"HexadecimalInteger", Block("  Columns = $10\r\n"),
                  [](const TMatrixManager& Model) { EXPECT_EQ(Model.Columns(), 16); }},
        TReadCase{"Concatenation", Block("  Caption = 'Li' +\r\n\r\n  'fe'\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "Life"); }},
        TReadCase{"Concatenation without blanks", Block("Caption='Li'+'fe'"),
                  [](auto& Model) { ExpectCaption(Model, "Life"); }},
        TReadCase{"CodeBetweenQuotedParts", Block("  Caption = 'Li'#39'fe'\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "Li'fe"); }},
        TReadCase{"DoubledApostrophe", Block("  Caption = 'It''s'''\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "It's'"); }},
        TReadCase{"CodesAndRawUtf8", Block("  Caption = 'f'#252'nf f\xc3\xbcnf '#1044\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "f\u00fcnf f\u00fcnf \u0414"); }},
        TReadCase{"InvalidRawBytesAreLatinCodes", Block("  Caption = 'f\xfcnf \xc3'\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "f\u00fcnf \u00c3"); }},
        TReadCase{"SurrogatePairAcrossConcatenation",
                  Block("  Caption = 'x'#55357 +\r\n #56832\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "x\U0001F600"); }},
        TReadCase{"LoneSurrogates", Block("  Caption = #56832'a'#55357\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "\uFFFDa\uFFFD"); }},
        TReadCase{"CodeZero", Block("  Caption = 'a'#0'b'\r\n"),
                  [](auto& Model) { ExpectCaption(Model, "a\0b"s); }},
        TReadCase{"CaseOfKeywordsAndNames",
                  "OBJECT TTesserine\r\n  cAPTION = 'x'\r\n  comments.STRINGS = ('y')\r\nEnD",
                  [](const TMatrixManager& Model) {
                      EXPECT_EQ(Model.Caption(), "x");
                      EXPECT_EQ(Model.Comments(), std::vector<std::string>{"y"});
                  }},
        TReadCase{"FreeLayout",
                  "object\tTTesserine Caption\r\n=\r\n'x' Comments . Strings=('a''b'\r\n'c')end",
                  [](const TMatrixManager& Model) {
                      EXPECT_EQ(Model.Caption(), "x");
                      EXPECT_EQ(Model.Comments(), (std::vector<std::string>{"a'b", "c"}));
                  }},
        TReadCase{"ShowCenterLinesInAnyCase", Block("  ShowCenterLines = TRUE\r\n"),
                  [](const TMatrixManager& Model) { EXPECT_TRUE(Model.ShowCenterLines()); }},
        TReadCase{"DesignPositionKeepsLow16Bits", Block("  Left = -1\r\n  top = 65538\r\n"),
                  [](const TMatrixManager& Model) {
                      EXPECT_EQ(Model.Left(), 65535);
                      EXPECT_EQ(Model.Top(), 2);
                  }},
        TReadCase{"WindowNamesGetASuffix", "object form2: TTesserine end",
                  [](const TMatrixManager& Model) { EXPECT_EQ(Model.Name(), "form2_1"); }},
        TReadCase{"AboutBoxGetsASuffix", "object AboutBox: TTesserine end",
                  [](const TMatrixManager& Model) { EXPECT_EQ(Model.Name(), "AboutBox_1"); }},
        TReadCase{"NameLineTakesNoSuffix", "object Cross: TTesserine Name = 'Form2' end",
                  [](const TMatrixManager& Model) { EXPECT_EQ(Model.Name(), "Form2"); }},
        TReadCase{"EmptyNameLine", "object Cross: TTesserine Name = '' end",
                  [](const TMatrixManager& Model) { EXPECT_EQ(Model.Name(), ""); }},
        TReadCase{"NestedBlocksAndHeaderNumberAreSetAside",
                  "inherited Outer: TTesserine [2]\r\n  Caption = 'outer'\r\n"
                  "  object Inner: TButton\r\n    Caption = 'inner'\r\n"
                  "    inline Deeper: TPanel [0] Tag = 5 end\r\n  end\r\n  Tag = 4\r\nend",
                  [](const TMatrixManager& Model) {
                      EXPECT_EQ(Model.Name(), "Outer");
                      EXPECT_EQ(Model.Caption(), "outer");
                      EXPECT_EQ(Model.Tag(), 4);
                  }},
        TReadCase{"NothingAfterEndIsRead", "object TTesserine Caption = 'x' end 'unclosed\r\n(((",
                  [](auto& Model) { ExpectCaption(Model, "x"); }},
        TReadCase{"NulEndsTheText", "object TTesserine Caption = 'x' end\0'"s,
                  [](auto& Model) { ExpectCaption(Model, "x"); }}),
    [](const testing::TestParamInfo<TReadCase>& Info) {
        std::string Name = Info.param.Name;
        std::erase(Name, ' ');
        return Name;
    });

TEST(ModelTextReader, ReadsTheHeadersClassIntoTheGivenModel) {
    TGameOfLife model;
    ReadModelText("object Life: TEvolution\r\n  Rows = 3\r\n  Columns = 2\r\n  PixelsMatrix = "
                  "'120021'\r\nend\r\n",
                  model);
    EXPECT_STREQ(model.ClassName(), "TGameOfLife");
    EXPECT_EQ(model.Name(), "Life");
    EXPECT_EQ(model.PixelsMatrix(), "120021");
}

TEST(ModelTextReader, KeepsWhatTheTextDoesNotMention) {
    TTesserine model;
    model.SetShowCenterLines(true);
    model.SetName("Before");
    model.Comments() = {"kept"};
    ReadModelText("object TTesserine Caption = 'x' end", model);
    EXPECT_TRUE(model.ShowCenterLines());
    EXPECT_EQ(model.Comments(), std::vector<std::string>{"kept"});
    EXPECT_EQ(model.Name(), "");
}

TEST(ModelTextReader, EmptyListEmptiesTheComments) {
    TTesserine model;
    model.Comments() = {"gone"};
    ReadModelText(Block("  Comments.Strings = ()\r\n"), model);
    EXPECT_TRUE(model.Comments().empty());
}

TEST(ModelTextReader, EmptyCaptionFileGivesTheDefaultCaption) {
    TTesserine written;
    written.SetCaption("");
    TTesserine read;
    ReadModelText(ModelTextOf(written), read);
    EXPECT_EQ(read.Caption(), "Tesserine");
}

TEST(ModelTextReader, ReadsTheCrossFromAStream) {
    std::istringstream input(
        ReadFileBytes(std::filesystem::path(STORAGE_TEST_DATA) / "golden" / "Cross.tsn"));
    TTesserine model;
    ReadModelText(input, model);
    EXPECT_EQ(model.Tag(), 3);
    EXPECT_EQ(model.Caption(), "Cross");
    EXPECT_EQ(model.Rows(), 9);
    EXPECT_EQ(model.Columns(), 9);
    EXPECT_EQ(model.PixelSize(), 12);
    EXPECT_TRUE(model.ShowCenterLines());
    EXPECT_EQ(model.ActivePixelsCount(), 5);
    EXPECT_EQ(model.Comments().at(2), "Ein Kreuz aus f\u00fcnf aktiven Zellen.");
    EXPECT_EQ(model.Comments().at(0).size(), 79u);
    EXPECT_TRUE(model.FirstMatrix().empty());
}

TEST(ModelTextReader, WindowNameSuffixIsWrittenBack) {
    TTesserine model;
    ReadModelText("object Form2: TTesserine end", model);
    EXPECT_EQ(ModelTextOf(model).substr(0, 31), "object Form2_1: TTesserine\r\n  C");
}

} // namespace
