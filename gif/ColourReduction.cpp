#include "ColourReduction.h"

#include "DefaultPalette.h"
#include "PixelRuns.h"
#include "TBitmap.h"
#include "TColorLookup.h"
#include "TColorQuantizer.h"
#include "TFloydSteinbergDitherer.h"

#include <algorithm>
#include <cstring>

namespace {

// 256 entries less the 20 static colours.
constexpr int MaxOctreeColours = 236;
// Eight levels use every bit of a colour, so an unmerged leaf is one colour.
constexpr int OctreeDepth = 8;
constexpr int FirstOctreeEntry = 10;
constexpr int UpperStaticEntry = 246;

// Feeds the picture in pixel order. A run of one colour and rows repeating
// the row above can only add to existing leaves after their first pixel, so
// they are added as counts.
void Quantize(const TBitmap& Bitmap, TColorQuantizer& Quantizer) {
    for (int row = 0; row < Bitmap.Height();) {
        const int repeats = PixelRuns::RepeatedRows(Bitmap, row);
        PixelRuns::ForEachRun(Bitmap, row, [&](int, int Length, TRgb Colour) {
            Quantizer.AddPixels(Colour, Length);
            Quantizer.ReduceLeaves();
        });
        if (repeats > 1)
            PixelRuns::ForEachRun(Bitmap, row, [&](int, int Length, TRgb Colour) {
                Quantizer.AddPixels(Colour, std::int64_t(Length) * (repeats - 1));
            });
        row += repeats;
    }
}

std::uint8_t* OutputRow(TIndexedBitmap& Result, int Row) {
    return Result.Indices.data() + std::size_t(Row) * std::size_t(Result.Width);
}

// With every colour in the palette no error ever arises, whatever the scan
// direction, so each pixel simply takes its nearest entry.
void MapExactly(const TBitmap& Bitmap, TColorLookup& Lookup, TIndexedBitmap& Result) {
    for (int row = 0; row < Bitmap.Height(); ++row) {
        std::uint8_t* output = OutputRow(Result, row);
        if (row > 0 && PixelRuns::SameRows(Bitmap, row - 1, row)) {
            std::memcpy(output, OutputRow(Result, row - 1), std::size_t(Result.Width));
            continue;
        }
        PixelRuns::ForEachRun(Bitmap, row, [&](int First, int Length, TRgb Colour) {
            std::memset(output + First, Lookup.NearestIndex(Colour), std::size_t(Length));
        });
    }
}

void Dither(const TBitmap& Bitmap, TColorLookup& Lookup, TIndexedBitmap& Result) {
    TFloydSteinbergDitherer ditherer(Bitmap.Width(), Lookup);
    for (int row = 0; row < Bitmap.Height(); ++row) {
        std::uint8_t* output = OutputRow(Result, row);
        while (!ditherer.RowDone()) {
            const int column = ditherer.Column();
            output[column] = ditherer.DitherPixel(Bitmap.Pixel(column, row));
        }
        ditherer.NextRow();
    }
}

} // namespace

TOctreePalette BuildSystemOctreePalette(const TBitmap& Bitmap) {
    TOctreePalette palette;
    std::copy_n(DefaultPaletteColours.begin(), 10, palette.Entries.begin());
    std::copy_n(DefaultPaletteColours.begin() + 10, 10, palette.Entries.begin() + UpperStaticEntry);
    TColorQuantizer quantizer(MaxOctreeColours, OctreeDepth);
    Quantize(Bitmap, quantizer);
    const std::vector<TRgb> colours = quantizer.Colours();
    std::copy(colours.begin(), colours.end(), palette.Entries.begin() + FirstOctreeEntry);
    palette.HoldsEveryColour = !quantizer.Merged();
    return palette;
}

TIndexedBitmap ReduceToPalette(const TBitmap& Bitmap, TReductionMethod, TDitherMethod) {
    TIndexedBitmap result;
    result.Width = Bitmap.Width();
    result.Height = Bitmap.Height();
    result.Indices.resize(std::size_t(result.Width) * std::size_t(result.Height));
    const TOctreePalette palette = BuildSystemOctreePalette(Bitmap);
    result.Palette = palette.Entries;
    TColorLookup lookup(palette.Entries);
    if (palette.HoldsEveryColour)
        MapExactly(Bitmap, lookup, result);
    else
        Dither(Bitmap, lookup, result);
    return result;
}
