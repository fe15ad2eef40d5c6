#pragma once

#include <algorithm>
#include <cstdlib>

// A rectangle of cells: the top left cell and the size, in rows and columns.
// A selection, the place of a paste, the part of a grid an edit covers.
struct TCellRect {
    int Row = 0;
    int Col = 0;
    int Rows = 0;
    int Columns = 0;

    bool IsEmpty() const { return Rows <= 0 || Columns <= 0; }
    int Bottom() const { return Row + Rows; }
    int Right() const { return Col + Columns; }
    bool Contains(int CellRow, int CellCol) const {
        return CellRow >= Row && CellRow < Bottom() && CellCol >= Col && CellCol < Right();
    }
    // The part that lies inside a grid of GridRows × GridColumns cells.
    TCellRect ClippedTo(int GridRows, int GridColumns) const {
        const int top = std::max(Row, 0);
        const int left = std::max(Col, 0);
        const int bottom = std::min(Bottom(), GridRows);
        const int right = std::min(Right(), GridColumns);
        if (bottom <= top || right <= left)
            return TCellRect{top, left, 0, 0};
        return TCellRect{top, left, bottom - top, right - left};
    }
    // The rectangle spanned by two corner cells, in either order.
    static TCellRect Spanning(int Row1, int Col1, int Row2, int Col2) {
        return TCellRect{std::min(Row1, Row2), std::min(Col1, Col2), std::abs(Row2 - Row1) + 1,
                         std::abs(Col2 - Col1) + 1};
    }
    bool operator==(const TCellRect&) const = default;
};
