#include "EngineTestSupport.h"

#include "TBitGrid.h"

#include <gtest/gtest.h>

namespace {

// Widths around the chunks of eight cells and the 64-bit words, so that
// every way a row can end inside a chunk or a word is crossed.
class BitGridText : public testing::TestWithParam<int> {};

TEST_P(BitGridText, DecodesCellByCellAndEncodesBackTheSameText) {
    const int columns = GetParam();
    const int rows = 3;
    std::mt19937 generator(static_cast<unsigned>(columns));
    const std::string text = RandomGridText(generator, rows, columns, 0.4, 0.3);
    TBitGrid grid;
    grid.Reset(rows, columns);
    ASSERT_EQ(grid.FirstInvalidPosition(text), grid.CellCount());
    grid.Decode(text);
    const TBitGrid& decoded = grid;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            ASSERT_EQ(grid.Code(row, col), TCellCode(text[std::size_t(row) * columns + col] - '0'))
                << row << "," << col;
    for (int row = 0; row < rows; ++row) {
        const int last = grid.WordsPerRow() - 1;
        ASSERT_EQ(decoded.ActiveRow(row)[last] & ~grid.LastWordMask(), 0u) << "padding of " << row;
        ASSERT_EQ(decoded.WallRow(row)[last] & ~grid.LastWordMask(), 0u) << "padding of " << row;
    }
    EXPECT_EQ(grid.Encode(), text);
}

TEST_P(BitGridText, FindsTheFirstCharacterThatIsNoCellDigit) {
    const int columns = GetParam();
    const int rows = 2;
    TBitGrid grid;
    grid.Reset(rows, columns);
    const std::string valid(std::size_t(grid.CellCount()), '2');
    for (const char wrong : {'/', '3', 'a', '\0', '\x80', '\xb1', '\xff'}) {
        for (std::size_t position = 0; position < valid.size(); ++position) {
            std::string text = valid;
            text[position] = wrong;
            text[valid.size() - 1] = wrong;
            ASSERT_EQ(grid.FirstInvalidPosition(text), std::int64_t(position))
                << int(static_cast<unsigned char>(wrong)) << " at " << position;
        }
    }
    for (std::size_t length = 0; length <= valid.size(); ++length)
        ASSERT_EQ(grid.FirstInvalidPosition(std::string_view(valid).substr(0, length)),
                  std::int64_t(length));
    EXPECT_EQ(grid.FirstInvalidPosition(valid + "x"), grid.CellCount());
}

INSTANTIATE_TEST_SUITE_P(Widths, BitGridText,
                         testing::Values(1, 5, 7, 8, 9, 15, 16, 63, 64, 65, 71, 72, 127, 130));

} // namespace
