#pragma once

#include "TBitGrid.h"
#include "TCellRect.h"

#include <cstdint>
#include <vector>

// A small pattern as a dense block of cells, row by row: one phase of an
// object, to be compared with others in any orientation and written as an
// apgcode. Made from the box of a grid's Active cells.
class TCellShape {
public:
    TCellShape() = default;
    TCellShape(int Rows, int Columns);
    static TCellShape FromGrid(const TBitGrid& Grid, const TCellRect& Box);

    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }
    bool Cell(int Row, int Col) const { return FCells[Index(Row, Col)] != 0; }
    void SetCell(int Row, int Col) { FCells[Index(Row, Col)] = 1; }

    // The eight orientations of the square: bit 2 of Orientation transposes,
    // then bit 1 reverses the rows and bit 0 the columns. 0 is the shape as
    // it is.
    static constexpr int OrientationCount = 8;
    TCellShape Oriented(int Orientation) const;

    friend bool operator==(const TCellShape&, const TCellShape&) = default;

private:
    std::size_t Index(int Row, int Col) const { return std::size_t(Row) * FColumns + Col; }

    int FRows = 0;
    int FColumns = 0;
    std::vector<std::uint8_t> FCells;
};
