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
    std::ostringstream Output;
    Output << Model.ObjectName << ':' << Model.ClassName << '\n';
    for (const TParsedProperty& Property : Model.Properties) {
        for (const std::string& Segment : Property.Path)
            Output << Segment << '.';
        const TParsedValue& Value = Property.Value;
        Output << " kind " << int(Value.Kind) << " integer " << Value.Integer.value_or(-1)
               << (Value.Packed ? " packed " + Value.Cells.Text() : " text " + Value.Text)
               << " list " << Value.AllStrings;
        for (const std::string& Item : Value.Strings)
            Output << '|' << Item;
        Output << '\n';
    }
    return Output.str();
}

template <typename TParse> std::string Outcome(TParse&& Parse) {
    try {
        return Rendered(Parse().Parse());
    } catch (const EStorageError& Error) {
        return std::string("error: ") + Error.what();
    }
}

std::string WholeOutcome(const std::string& Text) {
    return Outcome([&Text] { return TModelTextParser(Text); });
}

// The text handed out ChunkLength bytes at a time through a window of
// WindowSize bytes.
std::string OutcomeInParts(const std::string& Text, std::size_t WindowSize,
                           std::size_t ChunkLength) {
    std::size_t Given = 0;
    auto Read = [&Text, &Given, ChunkLength](char* Buffer, std::size_t Capacity) {
        const std::size_t Count = std::min({Capacity, ChunkLength, Text.size() - Given});
        std::copy_n(Text.data() + Given, Count, Buffer);
        Given += Count;
        return Count;
    };
    return Outcome([&] { return TModelTextParser(Read, Text.size(), WindowSize); });
}

std::string ModelWithPieces(const std::string& Grid, const std::string& Caption) {
    return "object TTesserine\r\n  Caption = " + Caption + "\r\n  Columns = 4\r\n  Rows = 64\r\n" +
           "  PixelsMatrix = " + Grid + "\r\nend\r\n";
}

// 256 cells in four pieces, laid out as a model file does it.
const std::string Cells = [] {
    std::string Text;
    for (int Cell = 0; Cell < 256; ++Cell)
        Text += char('0' + (Cell * 7 + Cell / 5) % 3);
    return Text;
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
    const std::string Expected = WholeOutcome(ModelWithPieces(Canonical, "''"));
    ASSERT_NE(Expected.find("packed " + Cells), std::string::npos) << Expected;
    TTesserine Model;
    ReadModelText(ModelWithPieces(GetParam().Grid, "''"), Model);
    EXPECT_EQ(Model.PixelsMatrix(), Cells);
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
        TLayoutCase{"PiecesOfOtherLengths",
                    "\r\n    '" + Cells.substr(0, 100) + "' +\r\n    '" + Cells.substr(100, 1) +
                        "' +\r\n    '' +\r\n    '" + Cells.substr(101) + "'"}));

// Values that are not grids, or whose lines break the rules, laid out like
// grids: what the line-at-a-time reading takes must be exactly what reading
// token by token takes, errors and their line numbers included.
class PieceLayoutsOfOtherTexts : public testing::TestWithParam<TLayoutCase> {};

TEST_P(PieceLayoutsOfOtherTexts, ReadAsTokenByToken) {
    const std::string Text = ModelWithPieces(Canonical, GetParam().Grid);
    const std::string Whole = WholeOutcome(Text);
    std::string TokenByToken = Text;
    // The same text with every "+" moved to the next line, which the
    // shortcut never takes.
    for (std::size_t At = 0; (At = TokenByToken.find(" +\r\n    ", At)) != std::string::npos;)
        TokenByToken.replace(At, 8, "\r\n    + ");
    EXPECT_EQ(Whole, WholeOutcome(TokenByToken));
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
        TLayoutCase{"LongLine", "\r\n    'ab' +\r\n    '" + std::string(5000, 'x') + "' +\r\n    'e'"},
        TLayoutCase{"NulInPiece", "\r\n    'ab' +\r\n    'c" + std::string(1, '\0') + "d' +\r\n    'e'"}),
    [](const testing::TestParamInfo<TLayoutCase>& Info) { return std::string(Info.param.Name); });

// A model of about 100 kB read through windows of a few lines' size, with
// faults placed all along it so that they meet the window's edges.
std::string LargeModelText() {
    TTesserine Model;
    Model.SetRows(300);
    Model.SetColumns(300);
    std::mt19937 Random(5);
    std::string Grid(90000, '0');
    for (char& Cell : Grid)
        Cell = char('0' + Random() % 3);
    Model.SetPixelsMatrix(Grid);
    Model.SetCaption("Gro\xc3\x9f");
    Model.Comments() = {"A long comment line, " + std::string(300, 'c'), "[Deutsch.lng]", "ok"};
    return ModelTextOf(Model);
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
    const std::string Large = LargeModelText();
    for (std::size_t At = 1000; At < Large.size(); At += 9973) {
        std::string Text = Large;
        GetParam().Spoil(Text, At);
        const std::string Whole = WholeOutcome(Text);
        for (const std::size_t Window :
             {TModelTextLexer::SmallestWindowSize, TModelTextLexer::SmallestWindowSize + 4321})
            for (const std::size_t Chunk : {std::size_t(1), std::size_t(4099), Text.size()})
                ASSERT_EQ(OutcomeInParts(Text, Window, Chunk), Whole)
                    << "fault at " << At << ", window " << Window << ", chunk " << Chunk;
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
