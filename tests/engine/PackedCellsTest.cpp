#include "EngineTestSupport.h"

#include "CellTextChunks.h"
#include "TBitGrid.h"
#include "TPackedCells.h"

#include <gtest/gtest.h>

namespace {

std::string RandomDigits(std::mt19937& Generator, std::size_t Length) {
    std::string digits(Length, '0');
    for (char& digit : digits)
        digit = char('0' + Generator() % 3);
    return digits;
}

TPackedCells PackedInPieces(const std::string& Text, std::mt19937& Generator) {
    TPackedCells cells;
    for (std::size_t start = 0; start < Text.size();) {
        const std::size_t length = std::min<std::size_t>(Generator() % 150, Text.size() - start);
        EXPECT_TRUE(cells.Append(std::string_view(Text).substr(start, length)));
        start += length;
    }
    return cells;
}

TEST(PackedCells, HoldTheDigitsAppendedInPiecesOfAnyLength) {
    std::mt19937 generator(7);
    for (std::size_t length : {0, 1, 15, 16, 63, 64, 65, 128, 129, 1000}) {
        const std::string text = RandomDigits(generator, length);
        const TPackedCells cells = PackedInPieces(text, generator);
        ASSERT_EQ(cells.Length(), std::int64_t(length));
        ASSERT_EQ(cells.Text(), text);
        const int tail = int(length % TPackedCells::WordBits);
        if (tail != 0) {
            EXPECT_EQ(cells.ActivePlane().back() >> tail, 0u) << length;
            EXPECT_EQ(cells.WallPlane().back() >> tail, 0u) << length;
        }
    }
}

// A piece with one character that is no cell digit changes nothing, wherever
// that character stands and wherever the piece starts in a word.
TEST(PackedCells, RefuseAPieceWithAnyOtherCharacterWhole) {
    std::mt19937 generator(11);
    const std::string before = RandomDigits(generator, 37);
    const std::string piece = RandomDigits(generator, 130);
    for (const char wrong : {'/', '3', '\'', '\n', '\0', '\x80', '\xb0'}) {
        for (std::size_t position = 0; position < piece.size(); ++position) {
            TPackedCells cells;
            ASSERT_TRUE(cells.Append(before));
            std::string spoilt = piece;
            spoilt[position] = wrong;
            ASSERT_FALSE(cells.Append(spoilt));
            ASSERT_EQ(cells.Text(), before);
            ASSERT_TRUE(cells.Append(piece));
            ASSERT_EQ(cells.Text(), before + piece) << int(wrong) << " at " << position;
        }
    }
}

// The portable reading of sixty-four characters and the one the processor
// may do faster agree on every kind of byte, wherever a wrong one stands.
TEST(PackedCells, BothWaysOfReadingAWordOfCharactersAgree) {
    using namespace CellTextChunks;
    std::mt19937 generator(3);
    for (int round = 0; round < 20000; ++round) {
        char text[CellsPerWord];
        for (char& byte : text)
            byte = round % 2 == 0 ? char('0' + generator() % 3) : char(generator());
        if (round % 4 == 2)
            text[generator() % CellsPerWord] = round % 8 == 2 ? '3' : char(generator());
        const TDigitWord portable = ReadDigitWordByChunks(text);
        const TDigitWord chosen = ReadDigitWord(text);
        ASSERT_EQ(portable.AllDigits, chosen.AllDigits) << round;
        if (portable.AllDigits) {
            ASSERT_EQ(portable.Active, chosen.Active) << round;
            ASSERT_EQ(portable.Wall, chosen.Wall) << round;
        }
    }
}

// Widths around the 64-bit words, so that rows start anywhere in a word of
// the packed text.
class PackedGrid : public testing::TestWithParam<int> {};

TEST_P(PackedGrid, PacksAndDecodesLikeTheText) {
    const int columns = GetParam();
    const int rows = 5;
    std::mt19937 generator(static_cast<unsigned>(columns));
    const std::string text = RandomGridText(generator, rows, columns, 0.4, 0.3);
    TBitGrid fromText;
    fromText.Reset(rows, columns);
    fromText.Decode(text);
    const TPackedCells packed = fromText.Pack();
    EXPECT_EQ(packed.Text(), text);

    TBitGrid fromPacked;
    fromPacked.Reset(rows, columns);
    fromPacked.Decode(PackedInPieces(text, generator));
    EXPECT_TRUE(fromPacked.SameCodes(fromText));
    EXPECT_EQ(fromPacked.ActivePlane(), fromText.ActivePlane());
    EXPECT_EQ(fromPacked.WallPlane(), fromText.WallPlane());
}

INSTANTIATE_TEST_SUITE_P(Widths, PackedGrid, testing::Values(1, 7, 63, 64, 65, 100, 128, 130));

} // namespace
