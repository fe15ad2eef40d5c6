#include "TPictureScan.h"

#include "PixelRuns.h"
#include "TBitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

std::uint64_t Word(const std::uint8_t* Bytes) {
    std::uint64_t word;
    std::memcpy(&word, Bytes, 8);
    return word;
}

bool SameWord(const std::uint8_t* First, const std::uint8_t* Second) {
    return Word(First) == Word(Second);
}

bool SamePixel(const std::uint8_t* First, const std::uint8_t* Second) {
    return First[0] == Second[0] && First[1] == Second[1] && First[2] == Second[2];
}

// The first and last byte, in memory order, in which two unequal words differ.
int FirstDifferentByte(const std::uint8_t* First, const std::uint8_t* Second) {
    const std::uint64_t differ = Word(First) ^ Word(Second);
    return std::endian::native == std::endian::little ? std::countr_zero(differ) / 8
                                                      : std::countl_zero(differ) / 8;
}

int LastDifferentByte(const std::uint8_t* First, const std::uint8_t* Second) {
    const std::uint64_t differ = Word(First) ^ Word(Second);
    return 7 - (std::endian::native == std::endian::little ? std::countl_zero(differ) / 8
                                                           : std::countr_zero(differ) / 8);
}

// Bit i tells whether word i of four differs. Four words are compared at
// once, without a branch each, and the answer found from the bits.
unsigned DifferingOfFourWords(const std::uint8_t* First, const std::uint8_t* Second) {
    return unsigned(Word(First) != Word(Second)) |
           unsigned(Word(First + 8) != Word(Second + 8)) << 1 |
           unsigned(Word(First + 16) != Word(Second + 16)) << 2 |
           unsigned(Word(First + 24) != Word(Second + 24)) << 3;
}

// The first word from Start on that differs (or, with Differing false, that
// is equal), or Words when there is none.
std::size_t NextWord(const std::uint8_t* Pixels, const std::uint8_t* BasePixels, std::size_t Start,
                     std::size_t Words, bool Differing) {
    std::size_t word = Start;
    for (; word + 4 <= Words; word += 4) {
        unsigned found = DifferingOfFourWords(Pixels + word * 8, BasePixels + word * 8);
        if (!Differing)
            found ^= 15;
        if (found != 0)
            return word + std::size_t(std::countr_zero(found));
    }
    for (; word < Words; ++word)
        if (SameWord(Pixels + word * 8, BasePixels + word * 8) != Differing)
            return word;
    return Words;
}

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
[[gnu::always_inline]] inline bool TPictureScan::ScanSpan(const std::uint8_t* Pixels,
                                                          const std::uint8_t* BasePixels, int First,
                                                          int Last) {
    while (First < Last) {
        const int next = PixelRuns::RunEnd(Pixels, Last, First);
        const std::uint8_t* start = Pixels + First * 3;
        if (BasePixels != nullptr && next - First <= 2 &&
            SamePixel(start, BasePixels + First * 3) &&
            SamePixel(start, BasePixels + (next - 1) * 3)) {
            First = next;
            continue;
        }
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

// Compares eight bytes at a time; every stretch of differing words becomes
// the span of the pixels from its first to its last differing byte (so the
// unchanged border of a changed cell makes no runs).
bool TPictureScan::ScanChanges(const std::uint8_t* Pixels, const std::uint8_t* BasePixels,
                               int Width) {
    const std::size_t bytes = std::size_t(Width) * 3;
    const std::size_t words = bytes / 8;
    for (std::size_t word = NextWord(Pixels, BasePixels, 0, words, true); word < words;) {
        const std::size_t end = NextWord(Pixels, BasePixels, word + 1, words, false);
        const std::size_t firstByte =
            word * 8 + std::size_t(FirstDifferentByte(Pixels + word * 8, BasePixels + word * 8));
        const std::size_t lastByte =
            (end - 1) * 8 +
            std::size_t(LastDifferentByte(Pixels + (end - 1) * 8, BasePixels + (end - 1) * 8));
        if (!ScanSpan(Pixels, BasePixels, int(firstByte / 3), int(lastByte / 3) + 1))
            return false;
        word = NextWord(Pixels, BasePixels, end, words, true);
    }
    const std::size_t tail = words * 8;
    if (tail < bytes && std::memcmp(Pixels + tail, BasePixels + tail, bytes - tail) != 0)
        return ScanSpan(Pixels, BasePixels, int(tail / 3), Width);
    return true;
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
            scanned = ScanSpan(pixels, nullptr, 0, FWidth);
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
                    ? ScanSpan(pixels, nullptr, 0, FWidth)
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
