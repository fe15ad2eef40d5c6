#pragma once

#include "TIndexedBitmap.h"

#include <vector>

class TBitmap;
enum class TReductionMethod;
enum class TDitherMethod;

// The palette of a picture: the 20 static colours at entries 0 to 9 and 246
// to 255, and between them up to 236 colours of the picture found by octree
// quantisation, the rest black.
struct TOctreePalette {
    TIndexedBitmap::TPalette Entries{};
    // True when every colour of the picture has an entry of its own, so
    // mapping pixels leaves no error to spread.
    bool HoldsEveryColour = false;
};

TOctreePalette BuildSystemOctreePalette(const TBitmap& Bitmap);
// The palette of a picture of these colours, each once, at most 236 of
// them: what BuildSystemOctreePalette gives for such a picture.
TOctreePalette PaletteOfFewColours(std::vector<TRgb> Colours);

// Reduces a true-colour picture to 256 palette colours. Raises std::bad_alloc
// when memory runs out.
TIndexedBitmap ReduceToPalette(const TBitmap& Bitmap, TReductionMethod Reduction,
                               TDitherMethod Dither);
