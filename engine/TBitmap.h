#pragma once

#include "TColor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A 24-bit picture held in memory: the matrix panel draws into it, the GIF
// recorder reduces it and the window shows it.
//
// Pixels are stored row after row from the top, three bytes each in the order
// red, green, blue. Every row starts on a multiple of four bytes (as in a
// device-independent bitmap), so the window can wrap the rows without copying.
// Sizes are limited by the callers (see EngineLimits.h); SetSize throws
// std::bad_alloc when memory runs out and std::invalid_argument for a
// negative size.
//
// Whoever draws a picture may declare which rows it drew as copies of an
// earlier row, so that readers (the GIF colour reduction) need not compare
// whole rows to find out. A declaration holds until the pixels change: every
// member that can write pixels (SetSize, SetPixel, FillRect, Rectangle and the
// writable ScanLine) forgets it. The declarer must not write afterwards
// through a row pointer it took before declaring.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int Width, int Height);

    // Resizes the picture; the content afterwards is unspecified.
    void SetSize(int Width, int Height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::size_t Stride() const { return FStride; }

    std::uint8_t* ScanLine(int Y) {
        ForgetRowCopies();
        return FBytes.data() + std::size_t(Y) * FStride;
    }
    const std::uint8_t* ScanLine(int Y) const { return FBytes.data() + std::size_t(Y) * FStride; }

    TRgb Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TRgb Color);

    // Paints the pixels with X1 <= x < X2 and Y1 <= y < Y2, clipped to the picture.
    void FillRect(int X1, int Y1, int X2, int Y2, TRgb Brush);
    // A canvas rectangle: its outermost pixels take the pen colour (one pixel
    // wide), the inside the brush colour. Clipped to the picture.
    void Rectangle(int X1, int Y1, int X2, int Y2, TRgb Pen, TRgb Brush);

    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

    // Sources[y] is an earlier row holding the same pixels as row y (best the
    // first row of that content, so readers find it at once), or y itself;
    // one entry per row. Copied into storage kept across redraws.
    void DeclareRowCopies(const std::vector<int>& Sources);
    // The row declared to hold the same pixels as row Y, or Y when none is.
    int KnownCopyOf(int Y) const { return FRowCopies.empty() ? Y : FRowCopies[std::size_t(Y)]; }
    bool HasRowCopies() const { return !FRowCopies.empty(); }

    // Equal size and pixels; declarations play no part.
    friend bool operator==(const TBitmap& Left, const TBitmap& Right);

private:
    void ForgetRowCopies() { FRowCopies.clear(); }

    int FWidth = 0;
    int FHeight = 0;
    std::size_t FStride = 0;
    std::vector<std::uint8_t> FBytes;
    // Empty when nothing is declared.
    std::vector<int> FRowCopies;
};
