#pragma once

#include "TColor.h"
#include "TPixelIndices.h"

#include <array>
#include <cstdint>

// A picture of palette indices: Width x Height bytes, rows from the top, and
// the palette of 256 entries they refer to.
struct TIndexedBitmap {
    static constexpr int PaletteSize = 256;
    using TPalette = std::array<TRgb, PaletteSize>;

    int Width = 0;
    int Height = 0;
    TPalette Palette{};
    TPixelIndices Indices;
};
