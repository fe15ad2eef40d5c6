#pragma once

#include "TColor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TMatrixManager;

// The panel's picture of a grid (see TMatrixPanel) as rows of colour
// numbers, painted one pixel row at a time straight from the cells. A GIF
// recording needs each frame only as palette indices, and the cells have
// few colours: painted this way, the largest pictures never exist as 24-bit
// pixels, nor whole, while they are recorded. The rows equal the panel's
// picture pixel for pixel.
//
// Made by the panel; refers to the model it shows (not owned), which must
// neither change nor go while the picture is read. A picture of no pixels
// has no model to read.
class TCellPicture {
public:
    TCellPicture(const TMatrixManager* Manager, int Width, int Height, bool GridLines);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Numbers the picture's colours in the order a scan of its pixel rows
    // from the top meets them. False, with the numbering left unusable, when
    // there are more than MaxColours, or when the model has been resized
    // since the panel last drew it.
    bool NumberColours(std::size_t MaxColours);
    // The colours numbered, each once.
    const std::vector<TRgb>& Colours() const { return FColours; }
    // Writes pixel row Y, Width bytes: each pixel's colour number turned
    // into IndexOfColour[number]. Needs the colours numbered.
    void PaintRow(int Y, const std::uint8_t* IndexOfColour, std::uint8_t* Output);

    // The grid under the picture: cells of CellSize pixels, each framed by
    // Border pixels of the border's colour (numbered 0 when there is a
    // border), whose insides show unless the cells are all border.
    int Columns() const;
    int Rows() const;
    int CellSize() const;
    int Border() const { return FGridLines ? 1 : 0; }
    bool InsidesShow() const;
    // Writes the colour of each cell of grid row Row, Columns bytes, as
    // PaintRow writes it. Needs the colours numbered.
    void PaintCells(int Row, const std::uint8_t* IndexOfColour, std::uint8_t* Output);

private:
    // The number of a colour, numbering it when new; -1 past MaxColours.
    int NumberOf(TRgb Colour);
    // Fills FRowNumbers with the colour number of each cell of the grid row.
    bool NumberRow(int Row);

    static constexpr int HashBits = 10;
    static std::uint32_t Key(TRgb Colour) {
        return (1u << 24) | (std::uint32_t(Colour.Red) << 16) | (std::uint32_t(Colour.Green) << 8) |
               Colour.Blue;
    }

    const TMatrixManager* FManager;
    int FWidth;
    int FHeight;
    bool FGridLines;
    std::size_t FMaxColours = 0;
    std::vector<TRgb> FColours;
    // Colour numbers by key, open addressing; a key of 0 marks a free slot.
    std::array<std::uint32_t, 1 << HashBits> FHashKeys{};
    std::array<std::uint8_t, 1 << HashBits> FHashNumbers{};
    // The colour numbers of the cells of the grid row last painted, which
    // its inner pixel rows share.
    std::vector<std::uint8_t> FRowNumbers;
    int FNumberedRow = -1;
};
