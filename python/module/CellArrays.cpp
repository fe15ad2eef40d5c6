#include "CellArrays.h"

#include "TBitmap.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace {

// The array's shape as "(r, c)", for the message that refuses it.
std::string ShapeText(const py::array& Array) {
    std::string text = "(";
    for (py::ssize_t axis = 0; axis < Array.ndim(); ++axis) {
        if (axis > 0)
            text += ", ";
        text += std::to_string(Array.shape(axis));
    }
    return text + ")";
}

void CheckShape(const py::array& Array, int Rows, int Columns) {
    if (Array.ndim() == 2 && Array.shape(0) == Rows && Array.shape(1) == Columns)
        return;
    throw std::invalid_argument(std::string("The array has the shape ")
                                    .append(ShapeText(Array))
                                    .append("; the grid needs (")
                                    .append(std::to_string(Rows))
                                    .append(", ")
                                    .append(std::to_string(Columns))
                                    .append(")"));
}

} // namespace

TCellCode CellCodeOf(std::int64_t Value) {
    if (Value < ccEmpty || Value > ccWall)
        throw std::invalid_argument(std::string("A cell holds ")
                                        .append(std::to_string(Value))
                                        .append("; cells are 0 (Empty), 1 (Active) or 2 (Wall)"));
    return TCellCode(Value);
}

py::array_t<std::uint8_t> CellArray(const TBitGrid& Grid) {
    const std::string text = Grid.Encode();
    py::array_t<std::uint8_t> cells({Grid.Rows(), Grid.Columns()});
    std::uint8_t* out = cells.mutable_data();
    for (std::size_t cell = 0; cell < text.size(); ++cell)
        out[cell] = std::uint8_t(text[cell] - '0');
    return cells;
}

TBitGrid GridOfCellArray(const py::array_t<std::int64_t>& Cells, int Rows, int Columns) {
    CheckShape(Cells, Rows, Columns);
    const auto codes = Cells.unchecked<2>();
    std::string text(std::size_t(Rows) * std::size_t(Columns), '0');
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Columns; ++col)
            text[std::size_t(row) * std::size_t(Columns) + std::size_t(col)] =
                char('0' + CellCodeOf(codes(row, col)));
    TBitGrid grid;
    grid.Reset(Rows, Columns);
    grid.Decode(text);
    return grid;
}

py::array_t<bool> WallArray(const TBitGrid& Grid) {
    py::array_t<bool> walls({Grid.Rows(), Grid.Columns()});
    auto out = walls.mutable_unchecked<2>();
    for (int row = 0; row < Grid.Rows(); ++row)
        for (int col = 0; col < Grid.Columns(); ++col)
            out(row, col) = Grid.Code(row, col) == ccWall;
    return walls;
}

TBitGrid GridWithWalls(const TBitGrid& Grid, const py::array_t<bool>& Walls) {
    CheckShape(Walls, Grid.Rows(), Grid.Columns());
    const auto wall = Walls.unchecked<2>();
    TBitGrid grid;
    grid.Reset(Grid.Rows(), Grid.Columns());
    for (int row = 0; row < Grid.Rows(); ++row)
        for (int col = 0; col < Grid.Columns(); ++col) {
            const TCellCode code = Grid.Code(row, col);
            grid.SetCode(row, col, wall(row, col) ? ccWall : code == ccWall ? ccEmpty : code);
        }
    return grid;
}

py::array_t<std::uint8_t> PictureArray(const TBitmap& Picture) {
    const std::size_t rowBytes = std::size_t(Picture.Width()) * 3;
    py::array_t<std::uint8_t> pixels({Picture.Height(), Picture.Width(), 3});
    std::uint8_t* out = pixels.mutable_data();
    for (int y = 0; y < Picture.Height(); ++y)
        std::memcpy(out + std::size_t(y) * rowBytes, Picture.ScanLine(y), rowBytes);
    return pixels;
}
