#include "ColourReduction.h"

#include "DefaultPalette.h"
#include "PixelRuns.h"
#include "TBitmap.h"
#include "TColorLookup.h"
#include "TColorQuantizer.h"
#include "TFloydSteinbergDitherer.h"
#include "TPictureScan.h"

#include <algorithm>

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

TOctreePalette PaletteOf(const std::vector<TRgb>& OctreeColours) {
    TOctreePalette palette;
    std::copy_n(DefaultPaletteColours.begin(), 10, palette.Entries.begin());
    std::copy_n(DefaultPaletteColours.begin() + 10, 10, palette.Entries.begin() + UpperStaticEntry);
    std::copy(OctreeColours.begin(), OctreeColours.end(),
              palette.Entries.begin() + FirstOctreeEntry);
    return palette;
}

// Where a colour's leaf comes in the octree's depth-first order: its bits
// from the highest down, red, green and blue of each bit in turn, as they
// choose the child at each level.
std::uint32_t OctreeOrder(TRgb Colour) {
    std::uint32_t order = 0;
    for (int bit = 7; bit >= 0; --bit)
        order = order << 3 | std::uint32_t((Colour.Red >> bit) & 1) << 2 |
                std::uint32_t((Colour.Green >> bit) & 1) << 1 |
                std::uint32_t((Colour.Blue >> bit) & 1);
    return order;
}

TOctreePalette PaletteOfPixels(const TBitmap& Bitmap) {
    TColorQuantizer quantizer(MaxOctreeColours, OctreeDepth);
    Quantize(Bitmap, quantizer);
    return PaletteOf(quantizer.Colours());
}

} // namespace

// With at most 236 colours nothing is ever merged, so every leaf holds one
// colour whatever its pixel count, and the octree gives the colours in its
// depth-first order: sorting them gives the same palette without building
// the tree for every frame.
TOctreePalette PaletteOfFewColours(std::vector<TRgb> Colours) {
    std::sort(Colours.begin(), Colours.end(), [](const TRgb& Left, const TRgb& Right) {
        return OctreeOrder(Left) < OctreeOrder(Right);
    });
    TOctreePalette palette = PaletteOf(Colours);
    palette.HoldsEveryColour = true;
    return palette;
}

TOctreePalette BuildSystemOctreePalette(const TBitmap& Bitmap) {
    TPictureScan scan;
    return scan.Scan(Bitmap) ? PaletteOfFewColours(scan.Colours()) : PaletteOfPixels(Bitmap);
}

// A picture with at most 236 colours finds each of them exactly in its
// palette, so no error ever arises, whatever the scan direction: each pixel
// simply takes its nearest entry, and the scan's runs are filled in.
TIndexedBitmap ReduceToPalette(const TBitmap& Bitmap, TReductionMethod, TDitherMethod) {
    TIndexedBitmap result;
    result.Width = Bitmap.Width();
    result.Height = Bitmap.Height();
    result.Indices.resize(std::size_t(result.Width) * std::size_t(result.Height));
    TPictureScan scan;
    if (scan.Scan(Bitmap)) {
        const TOctreePalette palette = PaletteOfFewColours(scan.Colours());
        result.Palette = palette.Entries;
        TColorLookup lookup(palette.Entries);
        std::array<std::uint8_t, TPictureScan::MaxColours> indexOfColour{};
        for (std::size_t i = 0; i < scan.Colours().size(); ++i)
            indexOfColour[i] = lookup.NearestIndex(scan.Colours()[i]);
        scan.Fill(indexOfColour, result.Indices.data());
    } else {
        const TOctreePalette palette = PaletteOfPixels(Bitmap);
        result.Palette = palette.Entries;
        TColorLookup lookup(palette.Entries);
        Dither(Bitmap, lookup, result);
    }
    return result;
}
