#pragma once

#include "TColor.h"

class TMatrixManager;

// The colours the panel paints a grid with, shared by its 24-bit picture and
// by the GIF recording's rows of colour numbers (TCellPicture), which must
// match it pixel for pixel.
namespace CellColours {
constexpr TRgb Border = RgbOf(clBlack);
constexpr TRgb Empty = RgbOf(clWhite);
constexpr TRgb CenterLine = RgbOf(0xC8FAC8);
constexpr TRgb CenterCrossing = RgbOf(0xC8C8FA);
constexpr TRgb Active = RgbOf(clGreen);
constexpr TRgb Wall = RgbOf(clGray);

// The middle line of an odd number of lines; an even number has none.
constexpr bool IsCenterLine(int Index, int Count) {
    return Index == Count - 1 - Index;
}

// The colour of a cell's inside, centre lines included: an object's own
// colour, else Wall, Active, or the background of its row and column.
TRgb InsideOf(const TMatrixManager& Manager, int Row, int Col);
} // namespace CellColours
