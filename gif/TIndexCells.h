#pragma once

#include "TPixelIndices.h"

#include <cstddef>
#include <cstdint>

// A picture's colour indices held by cell. A panel picture is a grid of
// square cells, each its colour inside a border of one colour, so a compact
// recording keeps a byte per cell rather than per pixel, and paints pixel
// rows only as it codes them. A picture taken pixel by pixel is a grid of
// one-pixel cells without border.
struct TIndexCells {
    // The picture's size in pixels, Columns x CellSize by Rows x CellSize.
    int Width = 0;
    int Height = 0;
    int Columns = 0;
    int Rows = 0;
    int CellSize = 1;
    // The width of each cell's frame: 0 or 1 pixel.
    int Border = 0;
    std::uint8_t BorderIndex = 0;
    // A byte per cell, rows from the top; empty when the insides do not
    // show, as framed cells of one or two pixels are all border.
    TPixelIndices Cells;

    bool InsidesShow() const { return CellSize > 2 * Border; }
    const std::uint8_t* CellRow(int Row) const {
        return Cells.data() + std::size_t(Row) * std::size_t(Columns);
    }
    // Writes pixel row Y, Width bytes.
    void PaintRow(int Y, std::uint8_t* Output) const;
};
