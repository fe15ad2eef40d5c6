#pragma once

#include "TColor.h"

#include <array>
#include <cstdint>
#include <vector>

class TBitmap;

// One pass over a picture with few colours: its distinct colours, in order of
// first appearance, and the runs of one colour that make up its rows, so that
// the indices can be filled in once the palette is known.
//
// Panel pictures repeat themselves: most rows equal the row above, and the
// rest differ from the row two blocks up (the inside or the border of the grid
// row above) only in the cells that changed. So a row is compared with those
// rows first, and only the spans that differ are split into runs. Rows the
// picture declares copies of an earlier row (see TBitmap::DeclareRowCopies)
// are not even compared.
class TPictureScan {
public:
    static constexpr int MaxColours = 236;

    // False, leaving the scan unusable, when the picture has more colours.
    bool Scan(const TBitmap& Bitmap);

    const std::vector<TRgb>& Colours() const { return FColours; }
    // Writes Width x Height bytes: each pixel's colour, numbered by first
    // appearance, turned into a palette index through IndexOfColour.
    void Fill(const std::array<std::uint8_t, MaxColours>& IndexOfColour,
              std::uint8_t* Output) const;

private:
    struct TRun {
        std::uint32_t First;
        std::uint32_t Length;
        std::uint32_t Colour;
    };
    // Rows equal to their first row, which is BaseRow (when there is one)
    // with the runs painted over it.
    struct TRowBlock {
        std::uint32_t FirstRow;
        std::uint32_t Rows;
        std::uint32_t BaseRow;
        std::uint32_t FirstRun;
        std::uint32_t RunCount;
    };
    static constexpr std::uint32_t NoRow = 0xFFFFFFFF;

    bool ScanComparedRows(const TBitmap& Bitmap);
    bool ScanDeclaredRows(const TBitmap& Bitmap);
    int ColourNumber(TRgb Colour);
    bool ScanSpan(const std::uint8_t* Pixels, int First, int Last);
    bool ScanChanges(const std::uint8_t* Pixels, const std::uint8_t* BasePixels, int Width);

    static constexpr int HashBits = 10;
    static std::uint32_t Key(TRgb Colour) {
        return (1u << 24) | (std::uint32_t(Colour.Red) << 16) | (std::uint32_t(Colour.Green) << 8) |
               Colour.Blue;
    }
    // Most colours sit in their home slot, so runs look there before calling
    // ColourNumber.
    static std::size_t HomeSlot(std::uint32_t Key) {
        return (Key * 2654435761u) >> (32 - HashBits);
    }

    int FWidth = 0;
    std::vector<TRgb> FColours;
    std::vector<TRun> FRuns;
    std::vector<TRowBlock> FBlocks;
    // Colour numbers by key, open addressing; a key of 0 marks a free slot.
    std::array<std::uint32_t, 1 << HashBits> FHashKeys{};
    std::array<std::uint8_t, 1 << HashBits> FHashNumbers{};
};
