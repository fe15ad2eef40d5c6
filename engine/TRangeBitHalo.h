#pragma once

#include "TBitGrid.h"
#include "TTopology.h"

#include <cstdint>
#include <vector>

// The Active cells of a grid as bits, with a border of Border cells on every
// side filled through the grid's topology, as the vector kernel of the square
// reads them: an eighth of the bytes of TRangeHalo, so that a large grid's
// halo stays in the processor's caches. Bit c of a row is halo column c;
// every bit past the last column is clear.
class TRangeBitHalo {
public:
    TRangeBitHalo(const TBitGrid& Grid, const TTopology& Topology, int Border);

    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }
    // Whole words, with one to spare past the last column.
    int WordsPerRow() const { return FWordsPerRow; }
    // Row 0 is Border rows above the grid's first row; column 0 likewise.
    const std::uint64_t* Row(int Row) const {
        return FBits.data() + std::size_t(Row) * std::size_t(FWordsPerRow);
    }

private:
    // HaloRow from the grid's row GridRow.
    void FillWrappedRow(const TBitGrid& Grid, int HaloRow, int GridRow);
    void FillMappedRow(const TBitGrid& Grid, const TTopology& Topology, int HaloRow);
    std::uint64_t* Row(int Row) {
        return FBits.data() + std::size_t(Row) * std::size_t(FWordsPerRow);
    }

    int FBorder;
    int FRows;
    int FColumns;
    int FWordsPerRow;
    std::vector<std::uint64_t> FBits;
};
