#include "TPictureScan.h"

#include "PixelRuns.h"
#include "TBitmap.h"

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

// Unchanged stretches are the rule, so they are skipped four words at a time.
bool SameFourWords(const std::uint8_t* First, const std::uint8_t* Second) {
    return ((Word(First) ^ Word(Second)) | (Word(First + 8) ^ Word(Second + 8)) |
            (Word(First + 16) ^ Word(Second + 16)) | (Word(First + 24) ^ Word(Second + 24))) == 0;
}

} // namespace

int TPictureScan::ColourNumber(TRgb Colour) {
    const std::uint32_t key = Key(Colour);
    std::size_t slot = (key * 2654435761u) >> (32 - HashBits);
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

bool TPictureScan::ScanSpan(const std::uint8_t* Pixels, int First, int Last) {
    while (First < Last) {
        const int next = PixelRuns::RunEnd(Pixels, Last, First);
        const std::uint8_t* start = Pixels + First * 3;
        const int number = ColourNumber(TRgb{start[0], start[1], start[2]});
        if (number < 0)
            return false;
        FRuns.push_back(
            TRun{std::uint32_t(First), std::uint32_t(next - First), std::uint32_t(number)});
        First = next;
    }
    return true;
}

// Compares eight bytes at a time; every stretch of differing words becomes
// the span of the pixels it touches.
bool TPictureScan::ScanChanges(const std::uint8_t* Pixels, const std::uint8_t* BasePixels,
                               int Width) {
    const std::size_t bytes = std::size_t(Width) * 3;
    const std::size_t words = bytes / 8;
    for (std::size_t word = 0; word < words;) {
        if (word + 4 <= words && SameFourWords(Pixels + word * 8, BasePixels + word * 8)) {
            word += 4;
            continue;
        }
        if (SameWord(Pixels + word * 8, BasePixels + word * 8)) {
            ++word;
            continue;
        }
        std::size_t end = word + 1;
        while (end < words && !SameWord(Pixels + end * 8, BasePixels + end * 8))
            ++end;
        if (!ScanSpan(Pixels, int(word * 8 / 3), int((end * 8 + 2) / 3)))
            return false;
        word = end;
    }
    const std::size_t tail = words * 8;
    if (tail < bytes && std::memcmp(Pixels + tail, BasePixels + tail, bytes - tail) != 0)
        return ScanSpan(Pixels, int(tail / 3), Width);
    return true;
}

bool TPictureScan::Scan(const TBitmap& Bitmap) {
    FWidth = Bitmap.Width();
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
        for (std::uint32_t row = 1; row < block.Rows; ++row)
            std::memcpy(first + row * width, first, width);
    }
}
