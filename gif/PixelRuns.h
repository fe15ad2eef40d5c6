#pragma once

#include "TBitmap.h"

#include <bit>
#include <cstring>

// Panel pictures are long runs of one colour, and most rows repeat the row
// above; these helpers let the colour reduction work per run and per distinct
// row instead of per pixel.
namespace PixelRuns {

inline bool SameRows(const TBitmap& Bitmap, int First, int Second) {
    return std::memcmp(Bitmap.ScanLine(First), Bitmap.ScanLine(Second),
                       std::size_t(Bitmap.Width()) * 3) == 0;
}

// The number of rows from Row on that equal Row.
inline int RepeatedRows(const TBitmap& Bitmap, int Row) {
    int count = 1;
    while (Row + count < Bitmap.Height() && SameRows(Bitmap, Row, Row + count))
        ++count;
    return count;
}

// The column after the run of one colour that starts at First. A pixel ends
// the run where a byte differs from the byte three places on, so the row is
// compared with itself shifted by one pixel, eight bytes at a time.
inline int RunEnd(const std::uint8_t* Pixels, int Width, int First) {
    const std::size_t end = std::size_t(Width) * 3;
    std::size_t at = std::size_t(First) * 3;
    for (; at + 3 + 8 <= end; at += 8) {
        std::uint64_t here;
        std::uint64_t next;
        std::memcpy(&here, Pixels + at, 8);
        std::memcpy(&next, Pixels + at + 3, 8);
        if (const std::uint64_t differ = here ^ next) {
            const int byte = std::endian::native == std::endian::little
                                 ? std::countr_zero(differ) / 8
                                 : std::countl_zero(differ) / 8;
            return int((at + std::size_t(byte)) / 3) + 1;
        }
    }
    for (; at + 3 < end; ++at)
        if (Pixels[at] != Pixels[at + 3])
            return int(at / 3) + 1;
    return Width;
}

// Calls Action(first column, length, colour) for each run of one colour in
// the row, from the left.
template <typename TAction> void ForEachRun(const TBitmap& Bitmap, int Row, TAction&& Action) {
    const std::uint8_t* pixels = Bitmap.ScanLine(Row);
    const int width = Bitmap.Width();
    for (int first = 0; first < width;) {
        const int next = RunEnd(pixels, width, first);
        const std::uint8_t* start = pixels + first * 3;
        Action(first, next - first, TRgb{start[0], start[1], start[2]});
        first = next;
    }
}

} // namespace PixelRuns
