#include "TIndexCells.h"

#include <cstring>

void TIndexCells::PaintRow(int Y, std::uint8_t* Output) const {
    const int inRow = Y % CellSize;
    if (!InsidesShow() || inRow < Border || inRow >= CellSize - Border) {
        std::memset(Output, BorderIndex, std::size_t(Width));
        return;
    }
    const std::uint8_t* cells = CellRow(Y / CellSize);
    if (CellSize == 1) {
        std::memcpy(Output, cells, std::size_t(Width));
        return;
    }
    const std::size_t inside = std::size_t(CellSize - 2 * Border);
    std::uint8_t* pixel = Output;
    for (int col = 0; col < Columns; ++col) {
        if (Border > 0)
            *pixel++ = BorderIndex;
        std::memset(pixel, cells[col], inside);
        pixel += inside;
        if (Border > 0)
            *pixel++ = BorderIndex;
    }
}
