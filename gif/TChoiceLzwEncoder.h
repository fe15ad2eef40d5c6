#pragma once

#include "TIndexCells.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class THashTable;

// A rectangle of a frame's colour indices, and of the picture shown before
// it (null when there is none), which has the same grid.
struct TChangedArea {
    const TIndexCells* Current = nullptr;
    const TIndexCells* Previous = nullptr;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// How the coder codes a pixel that kept its colour: always as the
// transparent index; or, where the dictionary extends neither choice or
// both, as the transparent index, as the transparent index unless the pixel
// before took the colour, or as the colour. Which gives the smallest data
// depends on the picture.
enum class TUnchangedPixels { Transparent, TransparentFirst, FollowRuns, PreferColour };

// Codes a rectangle of a frame as GIF image data (the minimum code size byte,
// the LZW codes in sub-blocks, the block terminator) for a frame laid over
// the previous one without disposal. A pixel whose colour did not change may
// be coded as its colour or as the transparent index, as both show the same;
// the coder takes, pixel by pixel, whichever extends the string it is
// matching, so strings grow longer than with either choice fixed in advance.
// It codes the rectangle each way of TUnchangedPixels at once, in one pass
// over the pixels, and keeps the smallest.
//
// Every changed pixel's index, and the transparent index, must be below
// 2^CodeSize; an unchanged pixel whose index is not takes the transparent
// index. CodeSize is 2 to 8; Transparent is -1 when nothing is transparent,
// which needs every pixel below 2^CodeSize.
//
// The coder keeps its dictionaries from frame to frame, so a recording takes
// them once.
class TChoiceLzwEncoder {
public:
    TChoiceLzwEncoder();
    ~TChoiceLzwEncoder();
    TChoiceLzwEncoder(const TChoiceLzwEncoder&) = delete;
    TChoiceLzwEncoder& operator=(const TChoiceLzwEncoder&) = delete;

    // Takes the area to code, whose pixels must stay until it is coded.
    void Prepare(const TChangedArea& Area, int Transparent, int CodeSize);
    // Codes the area last prepared and returns the smallest data.
    std::vector<std::uint8_t> EncodeSmallest();

private:
    // Up to 16 indices the dictionary is a table of every code's extension
    // by each index (128 KiB), looked up without hashing; beyond, it is
    // hashed as in the plain coder.
    static constexpr int MaxDirectAlphabet = 16;
    // Areas of more pixels are coded three ways, see EncodeSmallestWith.
    static constexpr std::size_t MaxAreaCodedFourWays = 100000;
    static constexpr std::size_t Ways = 4;

    template <typename TMakeDictionary>
    std::vector<std::uint8_t> EncodeSmallestWith(const TMakeDictionary& Dictionary);

    // The area is prepared for coding this many pixels (whole rows, at
    // least one) at a time: a band stays in the cache, and the largest area
    // needs no copy of its own.
    static constexpr std::size_t BandPixels = std::size_t(1) << 16;

    // The next band of the area's pixels in coding order from NextRow on,
    // which it advances; empty past the last row.
    std::span<const std::uint16_t> PrepareBand(int& NextRow);

    TChangedArea FArea;
    // The band being coded.
    std::vector<std::uint16_t> FPixels;
    // A pixel row of each picture, painted for the band.
    TPixelIndices FCurrentRow;
    TPixelIndices FPreviousRow;
    int FTransparent = -1;
    int FCodeSize = 0;
    // A dictionary for each way.
    static constexpr std::size_t DirectTableSize = std::size_t(MaxDirectAlphabet) << 12;
    std::vector<std::uint16_t> FDirectTables;
    std::array<std::unique_ptr<THashTable>, Ways> FHashTables;
};
