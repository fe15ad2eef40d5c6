#include "TFloydSteinbergDitherer.h"

#include "TColorLookup.h"

#include <algorithm>

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int Width, TColorLookup& Lookup)
    : FWidth(Width), FLookup(Lookup) {
    for (TChannelErrors* errors : {&FRed, &FGreen, &FBlue})
        errors->Row.assign(std::size_t(Width) + 2, 0);
}

int TFloydSteinbergDitherer::Corrected(const TChannelErrors& Errors, int Column, int Value) {
    const int sixteenths = Errors.Carried + Errors.Row[std::size_t(Column) + 1];
    // Integer division truncates toward zero, as the rounding wants.
    return std::clamp(Value + (sixteenths + 8) / 16, 0, 255);
}

void TFloydSteinbergDitherer::Spread(TChannelErrors& Errors, int Error) const {
    Errors.Row[std::size_t(FColumn - FDirection + 1)] = Errors.BelowBehind + 3 * Error;
    Errors.BelowBehind = Errors.Below + 5 * Error;
    Errors.Below = Error;
    Errors.Carried = 7 * Error;
}

std::uint8_t TFloydSteinbergDitherer::DitherPixel(TRgb Colour) {
    const TRgb corrected{std::uint8_t(Corrected(FRed, FColumn, Colour.Red)),
                         std::uint8_t(Corrected(FGreen, FColumn, Colour.Green)),
                         std::uint8_t(Corrected(FBlue, FColumn, Colour.Blue))};
    const std::uint8_t index = FLookup.NearestIndex(corrected);
    const TRgb& entry = FLookup.Entry(index);
    Spread(FRed, int(corrected.Red) - entry.Red);
    Spread(FGreen, int(corrected.Green) - entry.Green);
    Spread(FBlue, int(corrected.Blue) - entry.Blue);
    FColumn += FDirection;
    return index;
}

void TFloydSteinbergDitherer::EndRow(TChannelErrors& Errors) const {
    const int lastColumn = FColumn - FDirection;
    Errors.Row[std::size_t(lastColumn) + 1] = Errors.BelowBehind;
    Errors.Carried = 0;
    Errors.Below = 0;
    Errors.BelowBehind = 0;
}

void TFloydSteinbergDitherer::NextRow() {
    for (TChannelErrors* errors : {&FRed, &FGreen, &FBlue})
        EndRow(*errors);
    FDirection = -FDirection;
    FColumn = FDirection > 0 ? 0 : FWidth - 1;
}
