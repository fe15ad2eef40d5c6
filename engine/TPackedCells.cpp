#include "TPackedCells.h"

#include "CellTextChunks.h"

#include <algorithm>

using namespace CellTextChunks;

void TPackedCells::Reserve(std::size_t Characters) {
    const std::size_t words = (std::size_t(FLength) + Characters + WordBits - 1) / WordBits;
    FActive.reserve(words);
    FWall.reserve(words);
}

// A word of bits is appended as soon as its 64 characters are read; a piece
// found not to be digits alone is then taken back.
bool TPackedCells::AppendAnyLength(std::string_view Characters) {
    const std::int64_t formerLength = FLength;
    std::size_t position = 0;
    for (; position + WordBits <= Characters.size(); position += WordBits) {
        const TDigitWord digits = ReadDigitWord(Characters.data() + position);
        if (!digits.AllDigits) {
            Truncate(formerLength);
            return false;
        }
        AppendBits(digits.Active, digits.Wall, WordBits);
    }
    for (; position < Characters.size(); ++position) {
        if (!IsCellDigit(Characters[position])) {
            Truncate(formerLength);
            return false;
        }
        const unsigned digit = unsigned(Characters[position] - '0');
        AppendBits(digit & 1, digit >> 1, 1);
    }
    return true;
}

void TPackedCells::AppendPlaneWords(const TWord* Active, const TWord* Wall, int Count) {
    const int words = (Count + WordBits - 1) / WordBits;
    if (FLength % WordBits == 0) {
        FActive.insert(FActive.end(), Active, Active + words);
        FWall.insert(FWall.end(), Wall, Wall + words);
        FLength += Count;
        return;
    }
    for (int word = 0; word < words; ++word)
        AppendBits(Active[word], Wall[word], std::min(WordBits, Count - word * WordBits));
}

void TPackedCells::Truncate(std::int64_t Length) {
    FLength = Length;
    const std::size_t words = std::size_t((Length + WordBits - 1) / WordBits);
    FActive.resize(words);
    FWall.resize(words);
    if (const int tailBits = int(Length % WordBits); tailBits != 0) {
        const TWord kept = (TWord(1) << tailBits) - 1;
        FActive.back() &= kept;
        FWall.back() &= kept;
    }
}

std::string TPackedCells::Text() const {
    std::string characters(std::size_t(FLength), '0');
    for (std::int64_t index = 0; index < FLength; ++index) {
        const std::size_t word = std::size_t(index / WordBits);
        const int bit = int(index % WordBits);
        if ((FActive[word] >> bit) & 1)
            characters[std::size_t(index)] = '1';
        else if ((FWall[word] >> bit) & 1)
            characters[std::size_t(index)] = '2';
    }
    return characters;
}
