#include "TPackedCells.h"

#include "CellTextChunks.h"

#include <algorithm>

using namespace CellTextChunks;

void TPackedCells::Reserve(std::size_t Characters) {
    const std::size_t Words = (std::size_t(FLength) + Characters + WordBits - 1) / WordBits;
    FActive.reserve(Words);
    FWall.reserve(Words);
}

// A word of bits is appended as soon as its 64 characters are read; a piece
// found not to be digits alone is then taken back.
bool TPackedCells::AppendAnyLength(std::string_view Characters) {
    const std::int64_t FormerLength = FLength;
    std::size_t Position = 0;
    for (; Position + WordBits <= Characters.size(); Position += WordBits) {
        const TDigitWord Digits = ReadDigitWord(Characters.data() + Position);
        if (!Digits.AllDigits) {
            Truncate(FormerLength);
            return false;
        }
        AppendBits(Digits.Active, Digits.Wall, WordBits);
    }
    for (; Position < Characters.size(); ++Position) {
        if (!IsCellDigit(Characters[Position])) {
            Truncate(FormerLength);
            return false;
        }
        const unsigned Digit = unsigned(Characters[Position] - '0');
        AppendBits(Digit & 1, Digit >> 1, 1);
    }
    return true;
}

void TPackedCells::AppendPlaneWords(const TWord* Active, const TWord* Wall, int Count) {
    const int Words = (Count + WordBits - 1) / WordBits;
    if (FLength % WordBits == 0) {
        FActive.insert(FActive.end(), Active, Active + Words);
        FWall.insert(FWall.end(), Wall, Wall + Words);
        FLength += Count;
        return;
    }
    for (int Word = 0; Word < Words; ++Word)
        AppendBits(Active[Word], Wall[Word], std::min(WordBits, Count - Word * WordBits));
}

void TPackedCells::Truncate(std::int64_t Length) {
    FLength = Length;
    const std::size_t Words = std::size_t((Length + WordBits - 1) / WordBits);
    FActive.resize(Words);
    FWall.resize(Words);
    if (const int TailBits = int(Length % WordBits); TailBits != 0) {
        const TWord Kept = (TWord(1) << TailBits) - 1;
        FActive.back() &= Kept;
        FWall.back() &= Kept;
    }
}

std::string TPackedCells::Text() const {
    std::string Characters(std::size_t(FLength), '0');
    for (std::int64_t Index = 0; Index < FLength; ++Index) {
        const std::size_t Word = std::size_t(Index / WordBits);
        const int Bit = int(Index % WordBits);
        if ((FActive[Word] >> Bit) & 1)
            Characters[std::size_t(Index)] = '1';
        else if ((FWall[Word] >> Bit) & 1)
            Characters[std::size_t(Index)] = '2';
    }
    return Characters;
}
