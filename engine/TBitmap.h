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
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int Width, int Height);

    // Resizes the picture; the content afterwards is unspecified.
    void SetSize(int Width, int Height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::size_t Stride() const { return FStride; }

    std::uint8_t* ScanLine(int Y) { return FBytes.data() + std::size_t(Y) * FStride; }
    const std::uint8_t* ScanLine(int Y) const { return FBytes.data() + std::size_t(Y) * FStride; }

    TRgb Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TRgb Color);

    // Paints the pixels with X1 <= x < X2 and Y1 <= y < Y2, clipped to the picture.
    void FillRect(int X1, int Y1, int X2, int Y2, TRgb Brush);
    // A canvas rectangle: its outermost pixels take the pen colour (one pixel
    // wide), the inside the brush colour. Clipped to the picture.
    void Rectangle(int X1, int Y1, int X2, int Y2, TRgb Pen, TRgb Brush);

    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

    friend bool operator==(const TBitmap&, const TBitmap&) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::size_t FStride = 0;
    std::vector<std::uint8_t> FBytes;
};
