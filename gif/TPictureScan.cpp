#include "TPictureScan.h"

#include "PixelRuns.h"
#include "TBitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t ChunkBytes = 64;

// Bit i tells whether byte i of the Count (at most 64) from First differs
// from the byte at Second.
std::uint64_t DifferingBytes(const std::uint8_t* First, const std::uint8_t* Second,
                             std::size_t Count) {
#if defined(__SSE2__)
    if (Count == ChunkBytes) {
        std::uint64_t equal = 0;
        for (std::size_t part = 0; part < ChunkBytes / 16; ++part) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(First) + part);
            const __m128i base = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Second) + part);
            equal |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(here, base))))
                     << (part * 16);
        }
        return ~equal;
    }
#endif
    std::uint64_t differing = 0;
    for (std::size_t byte = 0; byte < Count; ++byte)
        differing |= std::uint64_t(First[byte] != Second[byte]) << byte;
    return differing;
}

// Differing bytes more than this apart (three unchanged bytes or more
// between them) may end one span and begin the next: they never lie in one
// pixel, so spans never share a pixel. Closer ones stay in one span, as a
// pixel that changed colour can keep one or two of its bytes.
constexpr std::size_t SpanGapBytes = 3;

} // namespace

int TPictureScan::ColourNumber(TRgb Colour) {
    const std::uint32_t key = Key(Colour);
    std::size_t slot = HomeSlot(key);
    while (FHashKeys[slot] != key && FHashKeys[slot] != 0)
        slot = (slot + 1) & ((1 << HashBits) - 1);
    if (FHashKeys[slot] == 0) {
        if (int(FColours.size()) == MaxColours)
            return -1;
        FHashKeys[slot] = key;
        FHashNumbers[slot] = std::uint8_t(FColours.size());
        FColours.push_back(Colour);
    }
    return FHashNumbers[slot];
}

// Inlined into its callers: it runs once per changed span, and a crowded
// grid has spans of a single run, where the call itself costs a good part.
[[gnu::always_inline]] inline bool TPictureScan::ScanSpan(const std::uint8_t* Pixels, int First,
                                                          int Last) {
    while (First < Last) {
        const int next = PixelRuns::RunEnd(Pixels, Last, First);
        const std::uint8_t* start = Pixels + First * 3;
        const TRgb colour{start[0], start[1], start[2]};
        const std::uint32_t key = Key(colour);
        const std::size_t slot = HomeSlot(key);
        const int number = FHashKeys[slot] == key ? FHashNumbers[slot] : ColourNumber(colour);
        if (number < 0)
            return false;
        FRuns.push_back(
            TRun{std::uint32_t(First), std::uint32_t(next - First), std::uint32_t(number)});
        First = next;
    }
    return true;
}

// Compares 64 bytes at a time (16 at once where the processor can) into a
// mask of the differing bytes, and walks the stretches of set bits: a
// stretch of unchanged bytes wider than SpanGapBytes ends a span, so the
// unchanged borders and cells between changed cells make no runs.
bool TPictureScan::ScanChanges(const std::uint8_t* Pixels, const std::uint8_t* BasePixels,
                               int Width) {
    const std::size_t bytes = std::size_t(Width) * 3;
    bool open = false;
    std::size_t spanFirst = 0;
    std::size_t lastDiffering = 0;
    for (std::size_t chunk = 0; chunk < bytes; chunk += ChunkBytes) {
        const std::size_t count = std::min(ChunkBytes, bytes - chunk);
        std::uint64_t differing = DifferingBytes(Pixels + chunk, BasePixels + chunk, count);
        while (differing != 0) {
            const int first = std::countr_zero(differing);
            const int ones = std::countr_one(differing >> first);
            const std::size_t byte = chunk + std::size_t(first);
            if (open && byte - lastDiffering > SpanGapBytes) {
                if (!ScanSpan(Pixels, int(spanFirst / 3), int(lastDiffering / 3) + 1))
                    return false;
                open = false;
            }
            if (!open) {
                spanFirst = byte;
                open = true;
            }
            lastDiffering = byte + std::size_t(ones) - 1;
            differing = first + ones == 64 ? 0 : differing & (~std::uint64_t(0) << (first + ones));
        }
    }
    return !open || ScanSpan(Pixels, int(spanFirst / 3), int(lastDiffering / 3) + 1);
}

bool TPictureScan::Scan(const TBitmap& Bitmap) {
    FWidth = Bitmap.Width();
    return Bitmap.HasRowCopies() ? ScanDeclaredRows(Bitmap) : ScanComparedRows(Bitmap);
}

bool TPictureScan::ScanComparedRows(const TBitmap& Bitmap) {
    for (int row = 0; row < Bitmap.Height();) {
        TRowBlock block{std::uint32_t(row), std::uint32_t(PixelRuns::RepeatedRows(Bitmap, row)),
                        NoRow, std::uint32_t(FRuns.size()), 0};
        const std::uint8_t* pixels = Bitmap.ScanLine(row);
        bool scanned;
        if (FBlocks.size() >= 2) {
            block.BaseRow = FBlocks[FBlocks.size() - 2].FirstRow;
            scanned = ScanChanges(pixels, Bitmap.ScanLine(int(block.BaseRow)), FWidth);
        } else {
            scanned = ScanSpan(pixels, 0, FWidth);
        }
        if (!scanned)
            return false;
        block.RunCount = std::uint32_t(FRuns.size()) - block.FirstRun;
        FBlocks.push_back(block);
        row += int(block.Rows);
    }
    return true;
}

// A declared copy is never read: its block copies the source row. A row of
// its own is compared with the previous row of its own (in a panel picture
// the inside of the grid row above), whose colours are all known already, so
// colours are still numbered in pixel order.
bool TPictureScan::ScanDeclaredRows(const TBitmap& Bitmap) {
    std::uint32_t previousOwnRow = NoRow;
    for (int row = 0; row < Bitmap.Height();) {
        const int source = Bitmap.KnownCopyOf(row);
        TRowBlock block{std::uint32_t(row), 1, std::uint32_t(source), std::uint32_t(FRuns.size()),
                        0};
        if (source == row) {
            const std::uint8_t* pixels = Bitmap.ScanLine(row);
            block.BaseRow = previousOwnRow;
            const bool scanned =
                previousOwnRow == NoRow
                    ? ScanSpan(pixels, 0, FWidth)
                    : ScanChanges(pixels, Bitmap.ScanLine(int(previousOwnRow)), FWidth);
            if (!scanned)
                return false;
            block.RunCount = std::uint32_t(FRuns.size()) - block.FirstRun;
            previousOwnRow = std::uint32_t(row);
        }
        while (row + int(block.Rows) < Bitmap.Height() &&
               Bitmap.KnownCopyOf(row + int(block.Rows)) == source)
            ++block.Rows;
        FBlocks.push_back(block);
        row += int(block.Rows);
    }
    return true;
}

void TPictureScan::Fill(const std::array<std::uint8_t, MaxColours>& IndexOfColour,
                        std::uint8_t* Output) const {
    const std::size_t width = std::size_t(FWidth);
    for (const TRowBlock& block : FBlocks) {
        std::uint8_t* first = Output + block.FirstRow * width;
        if (block.BaseRow != NoRow)
            std::memcpy(first, Output + block.BaseRow * width, width);
        for (std::uint32_t run = block.FirstRun; run < block.FirstRun + block.RunCount; ++run)
            std::memset(first + FRuns[run].First, IndexOfColour[FRuns[run].Colour],
                        FRuns[run].Length);
        for (std::size_t done = 1; done < block.Rows; done *= 2)
            std::memcpy(first + done * width, first,
                        std::min<std::size_t>(done, block.Rows - done) * width);
    }
}
