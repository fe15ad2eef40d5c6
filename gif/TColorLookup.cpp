#include "TColorLookup.h"

TColorLookup::TColorLookup(const TIndexedBitmap::TPalette& Palette) : FPalette(Palette) {}

std::uint8_t TColorLookup::Search(TRgb Colour) const {
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (int index = 0; index < TIndexedBitmap::PaletteSize; ++index) {
        const TRgb& entry = FPalette[std::size_t(index)];
        const int red = int(entry.Red) - Colour.Red;
        const int green = int(entry.Green) - Colour.Green;
        const int blue = int(entry.Blue) - Colour.Blue;
        const int distance = red * red + green * green + blue * blue;
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return std::uint8_t(best);
}
