#include "TBitPacking.h"

#include <algorithm>

namespace TBitPacking {
namespace {
using TWord = TBitGrid::TWord;
constexpr int WordBits = TBitGrid::WordBits;

std::size_t PackedWords(int Rows, int Columns) {
    return std::size_t((std::int64_t(Rows) * Columns + WordBits - 1) / WordBits);
}

TWord LowBits(int Count) {
    return Count == WordBits ? ~TWord(0) : (TWord(1) << Count) - 1;
}
} // namespace

std::vector<TWord> Pack(const std::vector<TWord>& Plane, int Rows, int Columns) {
    const int wordsPerRow = (Columns + WordBits - 1) / WordBits;
    std::vector<TWord> packed(PackedWords(Rows, Columns), 0);
    for (int row = 0; row < Rows; ++row) {
        std::int64_t position = std::int64_t(row) * Columns;
        const TWord* source = Plane.data() + std::size_t(row) * wordsPerRow;
        for (int word = 0; word < wordsPerRow; ++word, position += WordBits) {
            const int bits = std::min(WordBits, Columns - word * WordBits);
            const std::size_t target = std::size_t(position / WordBits);
            const int shift = int(position % WordBits);
            packed[target] |= source[word] << shift;
            if (shift != 0 && shift + bits > WordBits)
                packed[target + 1] |= source[word] >> (WordBits - shift);
        }
    }
    return packed;
}

void Unpack(const std::vector<TWord>& Packed, int Rows, int Columns, std::vector<TWord>& Plane) {
    const int wordsPerRow = (Columns + WordBits - 1) / WordBits;
    for (int row = 0; row < Rows; ++row) {
        std::int64_t position = std::int64_t(row) * Columns;
        TWord* target = Plane.data() + std::size_t(row) * wordsPerRow;
        for (int word = 0; word < wordsPerRow; ++word, position += WordBits) {
            const int bits = std::min(WordBits, Columns - word * WordBits);
            const std::size_t source = std::size_t(position / WordBits);
            const int shift = int(position % WordBits);
            TWord value = Packed[source] >> shift;
            if (shift != 0 && shift + bits > WordBits)
                value |= Packed[source + 1] << (WordBits - shift);
            target[word] = value & LowBits(bits);
        }
    }
}

bool PackedBit(const std::vector<TWord>& Packed, std::int64_t Index) {
    return (Packed[std::size_t(Index / WordBits)] >> (Index % WordBits)) & 1;
}
} // namespace TBitPacking
