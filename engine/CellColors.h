#pragma once

#include "TColor.h"

// The colours of a grid's picture that are not a colony's own: the cells'
// by code, the centre lines' and the grid lines'.
struct TCellColors {
    TRgb Empty;
    TRgb Active;
    TRgb Wall;
    TRgb CenterLine;
    TRgb CenterCrossing;
    TRgb GridLine;

    friend bool operator==(const TCellColors&, const TCellColors&) = default;

    // The colour that stands for Colour of Standard in this set; a colony's
    // colour, which is no colour of the set, stays as it is.
    TRgb Translated(TRgb Colour, const TCellColors& Standard) const {
        if (Colour == Standard.Empty)
            return Empty;
        if (Colour == Standard.Active)
            return Active;
        if (Colour == Standard.Wall)
            return Wall;
        if (Colour == Standard.CenterLine)
            return CenterLine;
        if (Colour == Standard.CenterCrossing)
            return CenterCrossing;
        return Colour;
    }
};

// The colours of the panel's picture, and so of every picture, GIF and video
// the program writes.
inline constexpr TCellColors PictureColors{RgbOf(clWhite),  RgbOf(clGreen),  RgbOf(clGray),
                                           RgbOf(0xC8FAC8), RgbOf(0xC8C8FA), RgbOf(clBlack)};
