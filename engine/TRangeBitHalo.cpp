#include "TRangeBitHalo.h"

#include <algorithm>

namespace {

constexpr int WordBits = TBitGrid::WordBits;

// Count (1 to 64) bits of Row from bit Start on, the first lowest.
std::uint64_t ReadBits(const std::uint64_t* Row, int Start, int Count) {
    const int word = Start / WordBits;
    const int bit = Start % WordBits;
    std::uint64_t bits = Row[word] >> bit;
    if (bit != 0 && bit + Count > WordBits)
        bits |= Row[word + 1] << (WordBits - bit);
    return Count == WordBits ? bits : bits & ((std::uint64_t(1) << Count) - 1);
}

// Sets the Count bits of Row from bit Start on that Bits sets.
void WriteBits(std::uint64_t* Row, int Start, int Count, std::uint64_t Bits) {
    const int word = Start / WordBits;
    const int bit = Start % WordBits;
    Row[word] |= Bits << bit;
    if (bit != 0 && bit + Count > WordBits)
        Row[word + 1] |= Bits >> (WordBits - bit);
}

int Wrapped(int Position, int Size) {
    return ((Position % Size) + Size) % Size;
}

} // namespace

TRangeBitHalo::TRangeBitHalo(const TBitGrid& Grid, const TTopology& Topology, int Border)
    : FBorder(Border), FRows(Grid.Rows() + 2 * Border), FColumns(Grid.Columns() + 2 * Border),
      FWordsPerRow((FColumns + WordBits - 1) / WordBits + 1),
      FBits(std::size_t(FRows) * std::size_t(FWordsPerRow), 0) {
    if (Grid.Rows() == 0 || Grid.Columns() == 0)
        return;
    if (!Topology.IsPlainTorus()) {
        for (int haloRow = 0; haloRow < FRows; ++haloRow)
            FillMappedRow(Grid, Topology, haloRow);
        return;
    }
    for (int haloRow = 0, gridRow = Wrapped(-Border, Grid.Rows()); haloRow < FRows; ++haloRow) {
        FillWrappedRow(Grid, haloRow, gridRow);
        if (++gridRow == Grid.Rows())
            gridRow = 0;
    }
}

// A plain torus repeats the grid in both directions: the grid row goes in
// whole words, and each border is copied in runs of up to a word that each
// stay within one repetition of the grid row.
void TRangeBitHalo::FillWrappedRow(const TBitGrid& Grid, int HaloRow, int GridRow) {
    const std::uint64_t* source = Grid.ActiveRow(GridRow);
    std::uint64_t* target = Row(HaloRow);
    const auto copyBorder = [&](int FirstCol, int EndCol, int Start) {
        for (int col = FirstCol; col < EndCol;) {
            const int count = std::min(std::min(WordBits, EndCol - col), Grid.Columns() - Start);
            WriteBits(target, col, count, ReadBits(source, Start, count));
            col += count;
            Start += count;
            if (Start == Grid.Columns())
                Start = 0;
        }
    };
    copyBorder(0, FBorder, Wrapped(-FBorder, Grid.Columns()));
    // The grid's padding bits are clear, so whole words leave the right
    // border clear for its own copy.
    for (int word = 0; word < Grid.WordsPerRow(); ++word)
        WriteBits(target, FBorder + word * WordBits, WordBits, source[word]);
    copyBorder(FBorder + Grid.Columns(), FColumns, 0);
}

// Other topologies: the grid's own cells in runs, and each cell past an edge
// where the topology puts it (nowhere off a plane).
void TRangeBitHalo::FillMappedRow(const TBitGrid& Grid, const TTopology& Topology, int HaloRow) {
    const int gridRow = HaloRow - FBorder;
    const bool inside = gridRow >= 0 && gridRow < Grid.Rows();
    std::uint64_t* target = Row(HaloRow);
    if (inside)
        for (int col = 0; col < Grid.Columns(); col += WordBits) {
            const int count = std::min(WordBits, Grid.Columns() - col);
            WriteBits(target, col + FBorder, count, ReadBits(Grid.ActiveRow(gridRow), col, count));
        }
    if (Topology.Kind() == TTopology::TKind::Plane)
        return;
    for (int col = 0; col < FColumns; ++col) {
        const int gridCol = col - FBorder;
        if (inside && gridCol >= 0 && gridCol < Grid.Columns())
            continue;
        const std::optional<TTopology::TCell> cell =
            Topology.Map(gridRow, gridCol, Grid.Rows(), Grid.Columns());
        if (cell &&
            ((Grid.ActiveRow(cell->Row)[cell->Col / WordBits] >> (cell->Col % WordBits)) & 1) != 0)
            target[col / WordBits] |= std::uint64_t(1) << (col % WordBits);
    }
}
