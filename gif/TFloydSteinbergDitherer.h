#pragma once

#include "TColor.h"

#include <cstdint>
#include <vector>

class TColorLookup;

// Serpentine Floyd-Steinberg error diffusion: maps each pixel to its nearest
// palette entry after adding the error its neighbours left, and spreads the
// new error 7/16 ahead, 3/16 below behind, 5/16 below and 1/16 below ahead.
// Errors are counted in sixteenths; rows alternate direction, the top row
// from the left. Red, green and blue are handled alike and apart.
class TFloydSteinbergDitherer {
public:
    TFloydSteinbergDitherer(int Width, TColorLookup& Lookup);

    // The column of the next pixel; within 0 to Width - 1 until the row is done.
    int Column() const { return FColumn; }
    bool RowDone() const { return FColumn < 0 || FColumn >= FWidth; }
    // Maps the pixel at Column and moves on in the scan direction.
    std::uint8_t DitherPixel(TRgb Colour);
    // Ends the row and turns the scan direction.
    void NextRow();

private:
    struct TChannelErrors {
        // The errors the row above left, one slot on either side for errors
        // that fall outside the picture.
        std::vector<int> Row;
        int Carried = 0;
        int Below = 0;
        int BelowBehind = 0;
    };

    static int Corrected(const TChannelErrors& Errors, int Column, int Value);
    void Spread(TChannelErrors& Errors, int Error) const;
    void EndRow(TChannelErrors& Errors) const;

    int FDirection = 1;
    int FColumn = 0;
    int FWidth;
    TColorLookup& FLookup;
    TChannelErrors FRed;
    TChannelErrors FGreen;
    TChannelErrors FBlue;
};
