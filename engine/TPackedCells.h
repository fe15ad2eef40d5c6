#pragma once

#include "CellTextChunks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A grid text of cell digits kept in packed form: character i of the text is
// bit i of two bit planes, Active for '1' and Wall for '2' ('0' sets
// neither). A model file's grid is read into this form piece by piece, so a
// grid of millions of cells never has to exist as a text in memory, and it
// reaches the grid's own planes with a copy of words rather than a decoding
// of characters.
class TPackedCells {
public:
    using TWord = std::uint64_t;
    static constexpr int WordBits = 64;

    std::int64_t Length() const { return FLength; }
    // Bit i of word i / 64 belongs to character i; bits past Length are zero.
    const std::vector<TWord>& ActivePlane() const { return FActive; }
    const std::vector<TWord>& WallPlane() const { return FWall; }

    // Makes room for Characters more characters at once.
    void Reserve(std::size_t Characters);
    // Appends the characters when every one of them is a cell digit '0' to
    // '2'; otherwise nothing changes and the result is false. A grid arrives
    // in pieces of one word each, which are taken here, where the compiler
    // can inline them.
    bool Append(std::string_view Characters) {
        if (Characters.size() != WordBits)
            return AppendAnyLength(Characters);
        const CellTextChunks::TDigitWord digits = CellTextChunks::ReadDigitWord(Characters.data());
        if (digits.AllDigits)
            AppendBits(digits.Active, digits.Wall, WordBits);
        return digits.AllDigits;
    }
    // Appends Count characters given by their bits (bit i for the i-th);
    // the bits past Count must be zero.
    void AppendBits(TWord Active, TWord Wall, int Count) {
        const int shift = int(FLength % WordBits);
        if (shift == 0) {
            FActive.push_back(Active);
            FWall.push_back(Wall);
        } else {
            FActive.back() |= Active << shift;
            FWall.back() |= Wall << shift;
            if (shift + Count > WordBits) {
                FActive.push_back(Active >> (WordBits - shift));
                FWall.push_back(Wall >> (WordBits - shift));
            }
        }
        FLength += Count;
    }
    // Appends Count characters given as bit plane words, bit j of word w for
    // character 64 w + j; the bits past Count must be zero.
    void AppendPlaneWords(const TWord* Active, const TWord* Wall, int Count);
    // The characters as text.
    std::string Text() const;

private:
    bool AppendAnyLength(std::string_view Characters);
    void Truncate(std::int64_t Length);

    std::vector<TWord> FActive;
    std::vector<TWord> FWall;
    std::int64_t FLength = 0;
};
