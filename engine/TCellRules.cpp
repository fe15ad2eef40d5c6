#include "TCellRules.h"

namespace TCellRules {
namespace {
using TWord = TBitGrid::TWord;

// The three rows around a word, with each row's left and right neighbours
// (the bits of the cells at column - 1 and column + 1) lined up on the cell.
struct TNeighbourhood {
    TWord UpLeft, Up, UpRight;
    TWord Left, Right;
    TWord DownLeft, Down, DownRight;
};

inline TWord FromLeft(const TWord* Row, int Word) {
    return (Row[Word] << 1) | (Word > 0 ? Row[Word - 1] >> 63 : 0);
}

inline TWord FromRight(const TWord* Row, int Word, int Words) {
    return (Row[Word] >> 1) | (Word + 1 < Words ? Row[Word + 1] << 63 : 0);
}

inline TNeighbourhood NeighbourhoodOf(const TWord* Up, const TWord* Middle, const TWord* Down,
                                      int Word, int Words) {
    return TNeighbourhood{FromLeft(Up, Word),
                          Up[Word],
                          FromRight(Up, Word, Words),
                          FromLeft(Middle, Word),
                          FromRight(Middle, Word, Words),
                          FromLeft(Down, Word),
                          Down[Word],
                          FromRight(Down, Word, Words)};
}

inline TWord ParityOf(const TNeighbourhood& Cells) {
    return Cells.UpLeft ^ Cells.Up ^ Cells.UpRight ^ Cells.Left ^ Cells.Right ^ Cells.DownLeft ^
           Cells.Down ^ Cells.DownRight;
}

inline TWord Majority(TWord A, TWord B, TWord C) {
    return (A & B) | (C & (A ^ B));
}

// Bit-sliced count of the eight neighbours: each row of three (two for the
// middle row) is summed into a ones and a twos bit, then the rows are added.
// A total of exactly two or three has twos-count one, and the ones bit tells
// them apart.
inline TWord LifeOf(const TNeighbourhood& Cells, TWord Alive) {
    const TWord upOnes = Cells.UpLeft ^ Cells.Up ^ Cells.UpRight;
    const TWord upTwos = Majority(Cells.UpLeft, Cells.Up, Cells.UpRight);
    const TWord downOnes = Cells.DownLeft ^ Cells.Down ^ Cells.DownRight;
    const TWord downTwos = Majority(Cells.DownLeft, Cells.Down, Cells.DownRight);
    const TWord middleOnes = Cells.Left ^ Cells.Right;
    const TWord middleTwos = Cells.Left & Cells.Right;
    const TWord ones = upOnes ^ downOnes ^ middleOnes;
    const TWord onesCarry = Majority(upOnes, downOnes, middleOnes);
    const TWord pairA = upTwos ^ downTwos;
    const TWord pairACarry = upTwos & downTwos;
    const TWord pairB = middleTwos ^ onesCarry;
    const TWord pairBCarry = middleTwos & onesCarry;
    const TWord twosIsOne = (pairA ^ pairB) & ~(pairACarry | pairBCarry);
    return twosIsOne & (ones | Alive);
}

template <typename TRule>
void NextGeneration(const TBitGrid& Grid, std::vector<TWord>& Next, TRule Rule) {
    const int rows = Grid.Rows();
    const int words = Grid.WordsPerRow();
    Next.resize(Grid.ActivePlane().size());
    const std::vector<TWord> empty(std::size_t(words), 0);
    for (int row = 0; row < rows; ++row) {
        const TWord* up = row > 0 ? Grid.ActiveRow(row - 1) : empty.data();
        const TWord* middle = Grid.ActiveRow(row);
        const TWord* down = row + 1 < rows ? Grid.ActiveRow(row + 1) : empty.data();
        const TWord* wall = Grid.WallRow(row);
        TWord* out = Next.data() + std::size_t(row) * words;
        for (int word = 0; word < words; ++word) {
            const TWord cells = Rule(NeighbourhoodOf(up, middle, down, word, words), middle[word]);
            const TWord mask = word + 1 < words ? ~TWord(0) : Grid.LastWordMask();
            out[word] = cells & ~wall[word] & mask;
        }
    }
}
} // namespace

void NextParity(const TBitGrid& Grid, std::vector<TWord>& Next) {
    NextGeneration(Grid, Next, [](const TNeighbourhood& Cells, TWord) { return ParityOf(Cells); });
}

void NextLife(const TBitGrid& Grid, std::vector<TWord>& Next) {
    NextGeneration(Grid, Next, LifeOf);
}
} // namespace TCellRules
