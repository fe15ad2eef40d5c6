#pragma once

#include "TBitmap.h"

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

// Calls Action(first column, length, colour) for each run of one colour in
// the row, from the left.
template <typename TAction> void ForEachRun(const TBitmap& Bitmap, int Row, TAction&& Action) {
    const std::uint8_t* pixels = Bitmap.ScanLine(Row);
    const int width = Bitmap.Width();
    int first = 0;
    while (first < width) {
        const std::uint8_t* start = pixels + first * 3;
        int next = first + 1;
        while (next < width && std::memcmp(pixels + next * 3, start, 3) == 0)
            ++next;
        Action(first, next - first, TRgb{start[0], start[1], start[2]});
        first = next;
    }
}

} // namespace PixelRuns
