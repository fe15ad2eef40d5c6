#include "TCellShape.h"

TCellShape::TCellShape(int Rows, int Columns)
    : FRows(Rows), FColumns(Columns), FCells(std::size_t(Rows) * Columns, 0) {}

TCellShape TCellShape::FromGrid(const TBitGrid& Grid, const TCellRect& Box) {
    TCellShape shape(Box.Rows, Box.Columns);
    for (int row = 0; row < Box.Rows; ++row) {
        const TBitGrid::TWord* cells = Grid.ActiveRow(Box.Row + row);
        for (int col = 0; col < Box.Columns; ++col) {
            const int column = Box.Col + col;
            if ((cells[column / TBitGrid::WordBits] >> (column % TBitGrid::WordBits)) & 1)
                shape.SetCell(row, col);
        }
    }
    return shape;
}

TCellShape TCellShape::Oriented(int Orientation) const {
    const bool transposes = (Orientation & 4) != 0;
    const bool reversesRows = (Orientation & 2) != 0;
    const bool reversesColumns = (Orientation & 1) != 0;
    const int rows = transposes ? FColumns : FRows;
    const int columns = transposes ? FRows : FColumns;
    TCellShape oriented(rows, columns);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const int sourceRow = reversesRows ? rows - 1 - row : row;
            const int sourceCol = reversesColumns ? columns - 1 - col : col;
            if (transposes ? Cell(sourceCol, sourceRow) : Cell(sourceRow, sourceCol))
                oriented.SetCell(row, col);
        }
    return oriented;
}
