#pragma once

#include "TBitGrid.h"

#include <pybind11/numpy.h>

#include <cstdint>

class TBitmap;

// The arrays through which Python sees a grid and a picture: copies, so that
// an array never refers to a grid that a move or an edit has changed since.

// The code of a cell as Python gives it: 0, 1 or 2; std::invalid_argument
// for any other number.
TCellCode CellCodeOf(std::int64_t Value);

// The cell codes (0 Empty, 1 Active, 2 Wall) as a uint8 array of
// (rows, columns); colony cells read as Empty, as in the model's text.
pybind11::array_t<std::uint8_t> CellArray(const TBitGrid& Grid);

// The grid of Rows × Columns that an array of that shape holding only the
// codes 0, 1 and 2 describes (any array of numbers that converts to
// integers, so that a wrong value is reported as it stands). Raises std::invalid_argument for
// another shape or another value.
TBitGrid GridOfCellArray(const pybind11::array_t<std::int64_t>& Cells, int Rows, int Columns);

// Where a grid's cells are walls, as a bool array of (rows, columns).
pybind11::array_t<bool> WallArray(const TBitGrid& Grid);

// Grid with every cell where Walls is true a wall, and every other wall
// Empty; Walls must have the grid's shape (std::invalid_argument).
TBitGrid GridWithWalls(const TBitGrid& Grid, const pybind11::array_t<bool>& Walls);

// The picture as a uint8 array of (height, width, 3), red, green, blue.
pybind11::array_t<std::uint8_t> PictureArray(const TBitmap& Picture);
