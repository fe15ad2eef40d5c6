#pragma once

#include "TColor.h"

#include <array>

// The 20 static colours of the classic default system palette, in its order.
// The GIF palette keeps the first ten at its start and the last ten at its
// end, so pictures drawn in the usual named colours find them at fixed places
// (black at 0, green at 2).
constexpr std::array<TRgb, 20> DefaultPaletteColours = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};
