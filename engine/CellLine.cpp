#include "CellLine.h"

#include <algorithm>
#include <cstdlib>

std::vector<TPoint> CellLine(TPoint From, TPoint To) {
    const int dx = std::abs(To.X - From.X);
    const int dy = -std::abs(To.Y - From.Y);
    const int stepX = From.X < To.X ? 1 : -1;
    const int stepY = From.Y < To.Y ? 1 : -1;
    std::vector<TPoint> cells;
    cells.reserve(std::size_t(std::max(dx, -dy)) + 1);
    TPoint cell = From;
    int error = dx + dy;
    for (;;) {
        cells.push_back(cell);
        if (cell.X == To.X && cell.Y == To.Y)
            return cells;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            cell.X += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            cell.Y += stepY;
        }
    }
}
