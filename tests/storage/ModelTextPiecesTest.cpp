#include "EStorageError.h"
#include "ModelText.h"
#include "TModelTextParser.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

// Long strings are read a line at a time when they are laid out as a model
// file lays them out, and a file is read through a window that slides along
// it. Both are shortcuts: whatever the text, the outcome must be the one of
// reading the whole text token by token.
namespace {

std::string Rendered(const TParsedModel& Model) {
    std::ostringstream output;
    output << Model.ObjectName << ':' << Model.ClassName << '\n';
    for (const TParsedProperty& property : Model.Properties) {
        for (const std::string& segment : property.Path)
            output << segment << '.';
        const TParsedValue& value = property.Value;
        output << " kind " << int(value.Kind) << " integer " << value.Integer.value_or(-1)
               << (value.Packed ? " packed " + value.Cells.Text() : " text " + value.Text)
               << " list " << value.AllStrings;
        for (const std::string& item : value.Strings)
            output << '|' << item;
        output << '\n';
    }
    return output.str();
}

template <typename TParse> std::string Outcome(TParse&& Parse) {
    try {
        return Rendered(Parse().Parse());
    } catch (const EStorageError& error) {
        return std::string("error: ") + error.what();
    }
}

std::string WholeOutcome(const std::string& Text) {
    return Outcome([&Text] { return TModelTextParser(Text); });
}

// The text handed out ChunkLength bytes at a time through a window of
// WindowSize bytes.
std::string OutcomeInParts(const std::string& Text, std::size_t WindowSize,
                           std::size_t ChunkLength) {
    std::size_t given = 0;
    auto read = [&Text, &given, ChunkLength](char* Buffer, std::size_t Capacity) {
        const std::size_t count = std::min({Capacity, ChunkLength, Text.size() - given});
        std::copy_n(Text.data() + given, count, Buffer);
        given += count;
        return count;
    };
    return Outcome([&] { return TModelTextParser(read, Text.size(), WindowSize); });
}

std::string ModelWithPieces(const std::string& Grid, const std::string& Caption) {
    return "object TTesserine\r\n  Caption = " + Caption + "\r\n  Columns = 4\r\n  Rows = 64\r\n" +
           "  PixelsMatrix = " + Grid + "\r\nend\r\n";
}

// 256 cells in four pieces, laid out as a model file does it.
const std::string Cells = [] {
    std::string text;
    for (int cell = 0; cell < 256; ++cell)
        text += char('0' + (cell * 7 + cell / 5) % 3);
    return text;
}();
std::string Piece(int Index) {
    return "'" + Cells.substr(std::size_t(Index) * 64, 64) + "'";
}
const std::string Canonical = "\r\n    " + Piece(0) + " +\r\n    " + Piece(1) + " +\r\n    " +
                              Piece(2) + " +\r\n    " + Piece(3);

struct TLayoutCase {
    const char* Name;
    std::string Grid;
};

void PrintTo(const TLayoutCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class PieceLayouts : public testing::TestWithParam<TLayoutCase> {};

TEST_P(PieceLayouts, GiveTheSameGrid) {
    const std::string expected = WholeOutcome(ModelWithPieces(Canonical, "''"));
    ASSERT_NE(expected.find("packed " + Cells), std::string::npos) << expected;
    TTesserine model;
    ReadModelText(ModelWithPieces(GetParam().Grid, "''"), model);
    EXPECT_EQ(model.PixelsMatrix(), Cells);
}

const std::string P0 = Piece(0), P1 = Piece(1), P2 = Piece(2), P3 = Piece(3);

INSTANTIATE_TEST_SUITE_P(
    Grids, PieceLayouts,
    testing::Values(
        TLayoutCase{"OneLine", P0 + " + " + P1 + "+" + P2 + " +" + P3},
        TLayoutCase{"LineFeedsOnly", "\n  " + P0 + " +\n  " + P1 + " +\n  " + P2 + " +\n  " + P3},
        TLayoutCase{"IndentChangesOnce",
                    "\r\n    " + P0 + " +\r\n    " + P1 + " +\r\n      " + P2 + " +\r\n    " + P3},
        TLayoutCase{"TabsAndBlankLines",
                    "\r\n\t" + P0 + " +\r\n\r\n    " + P1 + "\t+\r\n    " + P2 + " +\r\n " + P3},
        TLayoutCase{"PlusOnTheNextLine",
                    "\r\n    " + P0 + "\r\n    + " + P1 + " +\r\n    " + P2 + "\r\n    +" + P3},
        TLayoutCase{"CodesInAPiece", "\r\n    " + P0 + " +\r\n    '" + Cells.substr(64, 10) + "'#" +
                                         std::to_string(int(Cells[74])) + "'" +
                                         Cells.substr(75, 53) + "' +\r\n    " + P2 + " +\r\n    " +
                                         P3},
        TLayoutCase{"PiecesOfOtherLengths", "\r\n    '" + Cells.substr(0, 100) + "' +\r\n    '" +
                                                Cells.substr(100, 1) + "' +\r\n    '' +\r\n    '" +
                                                Cells.substr(101) + "'"}));

// Values that are not grids, or whose lines break the rules, laid out like
// grids: what the line-at-a-time reading takes must be exactly what reading
// token by token takes, errors and their line numbers included.
class PieceLayoutsOfOtherTexts : public testing::TestWithParam<TLayoutCase> {};

TEST_P(PieceLayoutsOfOtherTexts, ReadAsTokenByToken) {
    const std::string text = ModelWithPieces(Canonical, GetParam().Grid);
    const std::string whole = WholeOutcome(text);
    std::string tokenByToken = text;
    // The same text with every "+" moved to the next line, which the
    // shortcut never takes.
    for (std::size_t at = 0; (at = tokenByToken.find(" +\r\n    ", at)) != std::string::npos;)
        tokenByToken.replace(at, 8, "\r\n    + ");
    EXPECT_EQ(whole, WholeOutcome(tokenByToken));
}

const std::string LongText = std::string(64, 'a');

INSTANTIATE_TEST_SUITE_P(
    Captions, PieceLayoutsOfOtherTexts,
    testing::Values(
        TLayoutCase{"Letters", "\r\n    '" + LongText + "' +\r\n    '" + LongText + "'"},
        TLayoutCase{"DigitsThenLetters", "\r\n    '0120' +\r\n    'abc' +\r\n    '12'"},
        TLayoutCase{"DoubledApostrophe", "\r\n    'ab' +\r\n    'c''d' +\r\n    'e'"},
        TLayoutCase{"CodeAfterPiece", "\r\n    'ab' +\r\n    'cd'#49 +\r\n    'e'"},
        TLayoutCase{"Utf8", "\r\n    '\xc3\xbc' +\r\n    '\xd0\x96\xff' +\r\n    'e'"},
        TLayoutCase{"CarriageReturnInPiece", "\r\n    'ab' +\r\n    'c\rd' +\r\n    'e'"},
        TLayoutCase{"UnclosedPiece", "\r\n    'ab' +\r\n    'cd +\r\n    'e'"},
        TLayoutCase{"NoPieceAfterPlus", "\r\n    'ab' +\r\n    5 +\r\n    'e'"},
        TLayoutCase{"LongLine",
                    "\r\n    'ab' +\r\n    '" + std::string(5000, 'x') + "' +\r\n    'e'"},
        TLayoutCase{"NulInPiece",
                    "\r\n    'ab' +\r\n    'c" + std::string(1, '\0') + "d' +\r\n    'e'"}),
    [](const testing::TestParamInfo<TLayoutCase>& Info) { return std::string(Info.param.Name); });

// A model of about 100 kB read through windows of a few lines' size, with
// faults placed all along it so that they meet the window's edges.
std::string LargeModelText() {
    TTesserine model;
    model.SetRows(300);
    model.SetColumns(300);
    std::mt19937 random(5);
    std::string grid(90000, '0');
    for (char& cell : grid)
        cell = char('0' + random() % 3);
    model.SetPixelsMatrix(grid);
    model.SetCaption("Gro\xc3\x9f");
    model.Comments() = {"A long comment line, " + std::string(300, 'c'), "[Deutsch.lng]", "ok"};
    return ModelTextOf(model);
}

struct TFaultCase {
    const char* Name;
    std::function<void(std::string& Text, std::size_t At)> Spoil;
};

void PrintTo(const TFaultCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class TextInParts : public testing::TestWithParam<TFaultCase> {};

TEST_P(TextInParts, ReadsAsTheWholeText) {
    const std::string large = LargeModelText();
    for (std::size_t at = 1000; at < large.size(); at += 9973) {
        std::string text = large;
        GetParam().Spoil(text, at);
        const std::string whole = WholeOutcome(text);
        for (const std::size_t window :
             {TModelTextLexer::SmallestWindowSize, TModelTextLexer::SmallestWindowSize + 4321})
            for (const std::size_t chunk : {std::size_t(1), std::size_t(4099), text.size()})
                ASSERT_EQ(OutcomeInParts(text, window, chunk), whole)
                    << "fault at " << at << ", window " << window << ", chunk " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TextInParts,
    testing::Values(
        TFaultCase{"None", [](std::string&, std::size_t) {}},
        TFaultCase{"Nul", [](std::string& Text, std::size_t At) { Text[At] = '\0'; }},
        TFaultCase{"LetterInGrid", [](std::string& Text, std::size_t At) { Text[At] = 'x'; }},
        TFaultCase{"Apostrophe", [](std::string& Text, std::size_t At) { Text[At] = '\''; }},
        TFaultCase{"LineFeed", [](std::string& Text, std::size_t At) { Text[At] = '\n'; }},
        TFaultCase{"LongLine",
                   [](std::string& Text, std::size_t At) { Text.insert(At, 4100, '1'); }},
        TFaultCase{"BlankLinesBetweenPieces",
                   [](std::string& Text, std::size_t At) {
                       Text.insert(Text.rfind("\r\n", At) + 2, std::string(20000, '\n'));
                   }},
        TFaultCase{"BinaryBlockAcrossLines",
                   [](std::string& Text, std::size_t At) {
                       std::string Block = "  Data = {";
                       for (std::size_t Line = 0; Line < 3000 + At % 977; ++Line)
                           Block += "0A1b\r\n";
                       Text.insert(Text.find("  PixelsMatrix"), Block + "}\r\n");
                   }},
        TFaultCase{"NoEnd", [](std::string& Text, std::size_t) { Text.resize(Text.size() - 5); }}),
    [](const testing::TestParamInfo<TFaultCase>& Info) { return std::string(Info.param.Name); });

} // namespace
