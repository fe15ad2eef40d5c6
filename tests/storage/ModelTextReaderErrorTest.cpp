#include "EStorageError.h"
#include "ModelText.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

std::string Block(const std::string& Lines) {
    return "object TTesserine\r\n" + Lines + "end\r\n";
}

struct TErrorCase {
    const char* Name;
    std::string Text;
    std::string Message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TErrorCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class ModelTextErrors : public testing::TestWithParam<TErrorCase> {};

TEST_P(ModelTextErrors, ReportsTheExactMessage) {
    TTesserine model;
    try {
        ReadModelText(GetParam().Text, model);
        ADD_FAILURE() << "no error";
    } catch (const EStorageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message);
    }
}

const std::string LongLine(5000, 'a');

// A grid text of Cells Active cells in lines of 64, as the writer splits it,
// so that it is read packed.
std::string GridPieces(int Cells) {
    std::string pieces;
    for (int written = 0; written < Cells; written += 64) {
        if (written > 0)
            pieces += " +\r\n    ";
        pieces += "'" + std::string(std::size_t(std::min(64, Cells - written)), '1') + "'";
    }
    return pieces;
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ModelTextErrors,
    testing::Values(
        TErrorCase{"EmptyText", "", "OBJECT expected on line 1"},
        TErrorCase{"NoObjectKeyword", "\r\n\r\n  objects TTesserine end",
                   "OBJECT expected on line 3"},
        TErrorCase{"NoClassName", "object\r\n", "Identifier expected on line 2"},
        TErrorCase{"NoClassAfterColon", "object Cross: 5 end", "Identifier expected on line 1"},
        TErrorCase{"MissingEnd", "object TTesserine\r\n  Caption = 'x'\r\n",
                   "Identifier expected on line 3"},
        TErrorCase{"MissingEndWithoutLastLineFeed", "object TTesserine\n\n  Rows = 5",
                   "Identifier expected on line 3"},
        TErrorCase{"PathSegmentMissing", Block("  Comments. = ()\r\n"),
                   "Identifier expected on line 2"},
        TErrorCase{"LineStartsWithNoName", Block("  = 5\r\n"), "Identifier expected on line 2"},
        TErrorCase{"EqualsMissing", Block("  Caption 'x'\r\n"), "''='' expected on line 2"},
        TErrorCase{"HeaderNumberMissing", "object TTesserine [x] end", "Number expected on line 1"},
        TErrorCase{"HeaderBracketUnclosed", "object TTesserine [1\r\nend",
                   "'']'' expected on line 2"},
        TErrorCase{"PlusWithoutString", Block("  Caption = 'a' +\r\n    5\r\n"),
                   "String expected on line 3"},
        TErrorCase{"QuoteReachesLineEnd", Block("  Caption = 'abc\r\n"),
                   "Invalid string constant on line 2"},
        TErrorCase{"QuoteReachesTextEnd", "object TTesserine Caption = 'abc",
                   "Invalid string constant on line 1"},
        TErrorCase{"QuoteReachesNul", "object TTesserine Caption = 'a\0' end"s,
                   "Invalid string constant on line 1"},
        TErrorCase{"CodeTooLarge", Block("  Caption = #65536\r\n"),
                   "Invalid string constant on line 2"},
        TErrorCase{"CodeWithoutDigits", Block("  Caption = 'a'#x\r\n"),
                   "Invalid string constant on line 2"},
        TErrorCase{"ValueOfNoKind", Block("  Caption = )\r\n"), "Invalid property value on line 2"},
        TErrorCase{"MinusWithoutDigits", Block("  Tag = -\r\n"),
                   "Invalid property value on line 2"},
        TErrorCase{"ListUnclosed", "object TTesserine\r\n  Comments.Strings = ('a'\r\n",
                   "Invalid property value on line 3"},
        TErrorCase{"ValuesNestedTooDeeply",
                   "object TTesserine X = " + std::string(100, '(') + "\r\n",
                   "Invalid property value on line 1"},
        TErrorCase{"LineTooLong", Block("  Caption = '" + LongLine + "'\r\n"),
                   "Line too long on line 2"},
        TErrorCase{"FirstLineTooLong", "object TTesserine " + LongLine, "Line too long on line 1"},
        TErrorCase{"OddBinaryDigits", Block("  Data = {0A1}\r\n"),
                   "Invalid binary value on line 2"},
        TErrorCase{"NoHexInBinary", Block("  Data = {0A\r\n  1G}\r\n"),
                   "Invalid binary value on line 3"},
        TErrorCase{"BinaryUnclosed", "object TTesserine\r\n  Data = {0A\r\n\r\n",
                   "Invalid binary value on line 4"},
        TErrorCase{"SetWithoutComma", Block("  Data = [a b]\r\n"), "'','' expected on line 2"},
        TErrorCase{"CollectionWithoutItem", Block("  Data = <x>\r\n"), "ITEM expected on line 2"}),
    [](const testing::TestParamInfo<TErrorCase>& Info) { return Info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Apply, ModelTextErrors,
    testing::Values(
        TErrorCase{"MisspeltProperty", Block("  Colums = 5\r\n"),
                   "Error reading TTesserine.Colums: Property Colums does not exist"},
        TErrorCase{"NamedModel", "object Cross: TTesserine\r\n  caption.Text = 'x'\r\nend",
                   "Error reading Cross.caption.Text: Invalid property path"},
        TErrorCase{"PathThroughAnInteger", Block("  Rows.Count = 5\r\n"),
                   "Error reading TTesserine.Rows.Count: Invalid property path"},
        TErrorCase{"UnknownListProperty", Block("  Comments.Count = 5\r\n"),
                   "Error reading TTesserine.Comments.Count: Property Count does not exist"},
        TErrorCase{"UnknownSegmentBeforeLast", Block("  Lines.Strings = ()\r\n"),
                   "Error reading TTesserine.Lines.Strings: Property Lines does not exist"},
        TErrorCase{"PathBeyondStrings", Block("  Comments.Strings.X = ()\r\n"),
                   "Error reading TTesserine.Comments.Strings.X: Property Strings does not exist"},
        TErrorCase{"StringForInteger", Block("  Columns = '5'\r\n"),
                   "Error reading TTesserine.Columns: Invalid property value"},
        TErrorCase{"FloatForInteger", Block("  Columns = 5.0\r\n"),
                   "Error reading TTesserine.Columns: Invalid property value"},
        TErrorCase{"IntegerPast32Bits", Block("  Tag = 2147483648\r\n"),
                   "Error reading TTesserine.Tag: Invalid property value"},
        TErrorCase{"HexPast32Bits", Block("  Left = $FFFFFFFF\r\n"),
                   "Error reading TTesserine.Left: Invalid property value"},
        TErrorCase{"IntegerPast64Bits", Block("  Tag = -99999999999999999999999\r\n"),
                   "Error reading TTesserine.Tag: Invalid property value"},
        TErrorCase{"IdentifierForString", Block("  Caption = Cross\r\n"),
                   "Error reading TTesserine.Caption: Invalid property value"},
        TErrorCase{"ListForString", Block("  Caption = ('x')\r\n"),
                   "Error reading TTesserine.Caption: Invalid property value"},
        TErrorCase{"StringForList", Block("  Comments.Strings = 'x'\r\n"),
                   "Error reading TTesserine.Comments.Strings: Invalid property value"},
        TErrorCase{"ListWithNumber", Block("  Comments.Strings = ('x' 5)\r\n"),
                   "Error reading TTesserine.Comments.Strings: Invalid property value"},
        TErrorCase{"ListWithoutStrings", Block("  Comments = ('x')\r\n"),
                   "Error reading TTesserine.Comments: Invalid property value"},
        TErrorCase{"OtherIdentifierForBoolean", Block("  ShowCenterLines = Yes\r\n"),
                   "Error reading TTesserine.ShowCenterLines: Invalid property value"},
        TErrorCase{"IntegerForBoolean", Block("  ShowCenterLines = 1\r\n"),
                   "Error reading TTesserine.ShowCenterLines: Invalid property value"},
        TErrorCase{"SetForInteger", Block("  Tag = [a, 1]\r\n"),
                   "Error reading TTesserine.Tag: Invalid property value"},
        TErrorCase{"BinaryForString", Block("  Caption = {00FF}\r\n"),
                   "Error reading TTesserine.Caption: Invalid property value"},
        TErrorCase{"CollectionForString", Block("  Caption = <item Tag = 1 end>\r\n"),
                   "Error reading TTesserine.Caption: Invalid property value"},
        TErrorCase{"TooManyRows", Block("  Rows = 5000\r\n"),
                   "Error reading TTesserine.Rows: Invalid property value"},
        TErrorCase{"NegativeColumns", Block("  Columns = -1\r\n"),
                   "Error reading TTesserine.Columns: Invalid property value"},
        TErrorCase{"ZeroPixelSize", Block("  PixelSize = 0\r\n"),
                   "Error reading TTesserine.PixelSize: Invalid property value"},
        TErrorCase{"GridOneCellShort",
                   Block("  Rows = 2\r\n  Columns = 2\r\n  PixelsMatrix = '102'\r\n"),
                   "Error reading TTesserine.PixelsMatrix: Invalid property value"},
        TErrorCase{"GridWithANine",
                   Block("  Rows = 2\r\n  Columns = 2\r\n  PixelsMatrix = '1092'\r\n"),
                   "Error reading TTesserine.PixelsMatrix: Invalid property value"},
        TErrorCase{"DefaultGridOfNines", Block("  PixelsMatrix = '9999'\r\n"),
                   "Error reading TTesserine.PixelsMatrix: Invalid property value"},
        TErrorCase{"LongGridOneCellShort",
                   Block("  Rows = 100\r\n  Columns = 100\r\n  PixelsMatrix = " + GridPieces(9999) +
                         "\r\n"),
                   "Error reading TTesserine.PixelsMatrix: Invalid property value"},
        TErrorCase{"LongCaption",
                   Block("  Caption = '" + std::string(2000, 'n') + "' +\r\n    '" +
                         std::string(2097, 'n') + "'\r\n"),
                   "Error reading TTesserine.Caption: Caption too long (the limit is 4096 bytes)"},
        TErrorCase{"LongCaptionOfDigits",
                   Block("  Caption = '" + std::string(2000, '1') + "' +\r\n    '" +
                         std::string(2097, '1') + "'\r\n"),
                   "Error reading TTesserine.Caption: Caption too long (the limit is 4096 bytes)"},
        TErrorCase{"NameNoIdentifier", Block("  Name = '1st'\r\n"),
                   "Error reading TTesserine.Name: ''1st'' is not a valid component name"}),
    [](const testing::TestParamInfo<TErrorCase>& Info) { return Info.param.Name; });

std::string Repeated(const std::string& Line, int Count) {
    std::string text;
    for (int index = 0; index < Count; ++index)
        text += Line;
    return text;
}

// Lines are counted as they are parsed, so that a text of millions of them
// stops at the first line past a bound.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ModelTextErrors,
    testing::Values(
        TErrorCase{"CommentLines",
                   Block("  Comments.Strings = (\r\n" + Repeated("    ''\r\n", 65537) + "  )\r\n"),
                   "Too many comment lines (the limit is 65536) on line 65539"},
        TErrorCase{"CommentBytes",
                   Block("  Comments.Strings = (\r\n" +
                         Repeated("    '" + std::string(4000, 'c') + "'\r\n", 1049) + "  )\r\n"),
                   "Comments too long (the limit is 4194304 bytes) on line 1051"},
        TErrorCase{"PropertyLines", Block(Repeated("  Tag = 1\r\n", 4097)),
                   "Too many property lines (the limit is 4096) on line 4098"}),
    [](const testing::TestParamInfo<TErrorCase>& Info) { return Info.param.Name; });

TEST(ModelTextReaderFailure, SyntaxErrorLeavesTheModelUntouched) {
    TTesserine model;
    model.SetName("Kept");
    const std::string before = ModelTextOf(model);
    EXPECT_THROW(
        ReadModelText("object New: TTesserine\r\n  Caption = 'x'\r\n  Rows = 3\r\n  Tag = )\r\nend",
                      model),
        EParserError);
    EXPECT_EQ(ModelTextOf(model), before);
}

TEST(ModelTextReaderFailure, ApplyErrorKeepsWhatWasAppliedBefore) {
    TTesserine model;
    try {
        ReadModelText(
            "object Partial: TTesserine\r\n  Caption = 'x'\r\n  Colums = 5\r\n  Rows = 3\r\nend",
            model);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Error reading Partial.Colums: Property Colums does not exist");
    }
    EXPECT_EQ(model.Name(), "Partial");
    EXPECT_EQ(model.Caption(), "x");
    EXPECT_EQ(model.Rows(), 49);
}

TEST(ModelTextReaderFailure, ModelNameInTheMessageIsTheCurrentOne) {
    TTesserine model;
    try {
        ReadModelText("object First: TTesserine\r\n  Name = 'Second'\r\n  Tag = 'x'\r\nend", model);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Error reading Second.Tag: Invalid property value");
    }
}

} // namespace
