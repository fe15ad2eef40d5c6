#include "TBitGrid.h"

#include <algorithm>
#include <bit>

void TBitGrid::Reset(int Rows, int Columns) {
    FRows = std::max(Rows, 0);
    FColumns = std::max(Columns, 0);
    FWordsPerRow = (FColumns + WordBits - 1) / WordBits;
    const int tailBits = FColumns % WordBits;
    FLastWordMask = tailBits == 0 ? ~TWord(0) : (TWord(1) << tailBits) - 1;
    const std::size_t words = std::size_t(FRows) * FWordsPerRow;
    FActive.assign(words, 0);
    FWall.assign(words, 0);
    FObjects.assign(FHoldsObjects ? std::size_t(CellCount()) : 0, nullptr);
    Changed(true);
}

void TBitGrid::Clear() {
    std::fill(FActive.begin(), FActive.end(), 0);
    std::fill(FWall.begin(), FWall.end(), 0);
    ClearObjects();
    Changed(true);
}

void TBitGrid::SetHoldsObjects(bool Value) {
    FHoldsObjects = Value;
    FObjects.assign(FHoldsObjects ? std::size_t(CellCount()) : 0, nullptr);
    Changed(false);
}

void TBitGrid::ReplaceActivePlane(std::vector<TWord>& Next) {
    std::swap(FActive, Next);
    ClearObjects();
}

std::vector<TBitGrid::TWord>& TBitGrid::ChangeActivePlane() {
    Changed(false);
    return FActive;
}

std::vector<TBitGrid::TWord>& TBitGrid::ChangeWallPlane() {
    Changed(true);
    return FWall;
}

TCellCode TBitGrid::Code(int Row, int Col) const {
    const std::size_t word = std::size_t(Row) * FWordsPerRow + Col / WordBits;
    const int bit = Col % WordBits;
    if ((FActive[word] >> bit) & 1)
        return ccActive;
    if ((FWall[word] >> bit) & 1)
        return ccWall;
    return ccEmpty;
}

void TBitGrid::SetCode(int Row, int Col, TCellCode Code) {
    const std::size_t word = std::size_t(Row) * FWordsPerRow + Col / WordBits;
    const TWord bit = TWord(1) << (Col % WordBits);
    FActive[word] = Code == ccActive ? FActive[word] | bit : FActive[word] & ~bit;
    FWall[word] = Code == ccWall ? FWall[word] | bit : FWall[word] & ~bit;
    if (FHoldsObjects)
        FObjects[Index(Row, Col)] = nullptr;
    Changed(true);
}

void TBitGrid::SetObject(int Row, int Col, TTesserineBase* Object) {
    SetCode(Row, Col, ccEmpty);
    FObjects[Index(Row, Col)] = Object;
}

void TBitGrid::ClearObjects() {
    std::fill(FObjects.begin(), FObjects.end(), nullptr);
    Changed(false);
}

bool TBitGrid::IsEmpty(int Row, int Col) const {
    return Code(Row, Col) == ccEmpty && Object(Row, Col) == nullptr;
}

bool TBitGrid::HasEmptyCell() const {
    for (int row = 0; row < FRows; ++row) {
        const TWord* active = ActiveRow(row);
        const TWord* wall = WallRow(row);
        for (int word = 0; word < FWordsPerRow; ++word) {
            const TWord mask = word + 1 < FWordsPerRow ? ~TWord(0) : FLastWordMask;
            for (TWord free = ~(active[word] | wall[word]) & mask; free != 0; free &= free - 1)
                if (Object(row, word * WordBits + std::countr_zero(free)) == nullptr)
                    return true;
        }
    }
    return false;
}

std::int64_t TBitGrid::ActiveCount() const {
    std::int64_t count = 0;
    for (const TWord word : FActive)
        count += std::popcount(word);
    return count;
}

std::string TBitGrid::Encode() const {
    std::string text(std::size_t(CellCount()), '0');
    char* out = text.data();
    for (int row = 0; row < FRows; ++row) {
        const TWord* active = ActiveRow(row);
        const TWord* wall = WallRow(row);
        for (int col = 0; col < FColumns; ++col) {
            const int word = col / WordBits;
            const int bit = col % WordBits;
            *out++ = char('0' + ((active[word] >> bit) & 1) + 2 * ((wall[word] >> bit) & 1));
        }
    }
    return text;
}

std::int64_t TBitGrid::FirstInvalidPosition(std::string_view Text) const {
    const std::int64_t cells = CellCount();
    const std::int64_t available = std::min<std::int64_t>(cells, std::int64_t(Text.size()));
    for (std::int64_t position = 0; position < available; ++position) {
        const char digit = Text[std::size_t(position)];
        if (digit < '0' || digit > '2')
            return position;
    }
    return available;
}

void TBitGrid::Decode(std::string_view Text) {
    const char* in = Text.data();
    for (int row = 0; row < FRows; ++row) {
        TWord* active = ActiveRow(row);
        TWord* wall = WallRow(row);
        for (int word = 0; word < FWordsPerRow; ++word) {
            const int bits = std::min(WordBits, FColumns - word * WordBits);
            TWord activeBits = 0;
            TWord wallBits = 0;
            for (int bit = 0; bit < bits; ++bit, ++in) {
                activeBits |= TWord(*in == '1') << bit;
                wallBits |= TWord(*in == '2') << bit;
            }
            active[word] = activeBits;
            wall[word] = wallBits;
        }
    }
    ClearObjects();
    Changed(true);
}

bool TBitGrid::SameCodes(const TBitGrid& Other) const {
    return FRows == Other.FRows && FColumns == Other.FColumns && FActive == Other.FActive &&
           FWall == Other.FWall;
}
