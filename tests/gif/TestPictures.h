#pragma once

#include "TBitmap.h"

#include <cstdint>
#include <string>
#include <vector>

class TGIFImage;

// A picture drawn as the matrix panel draws a grid: cells of CellSize pixels
// with a black outline, filled with colours picked by the cell's position.
TBitmap PanelLikePicture(int Rows, int Columns, int CellSize, std::uint32_t Seed = 1);

// The same with nine cells in ten white, like most recorded grids: rows then
// repeat the rows of the grid row above except at a few cells.
TBitmap SparsePanelPicture(int Rows, int Columns, int CellSize, std::uint32_t Seed = 1);

// Rows in pairs that differ only in their last pixel.
TBitmap LastPixelChangingPicture(int Width, int Height);

// Every pixel a different, pseudo-random colour: needs dithering and, when
// coded, many dictionary resets.
TBitmap NoisePicture(int Width, int Height, std::uint32_t Seed = 1);

std::string StreamOf(TGIFImage& Image);
std::vector<std::uint8_t> BytesOf(const std::string& Stream);
