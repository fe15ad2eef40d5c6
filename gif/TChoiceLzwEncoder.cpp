#include "TChoiceLzwEncoder.h"

#include "THashTable.h"

#include <algorithm>
#include <memory>

namespace {

// GIF codes are at most 12 bits wide; the dictionary is reset once the next
// free code reaches 4095, as in TLZWEncoder, so the largest code is 4094.
constexpr int MaxBits = 12;
constexpr int ResetCode = 4095;
constexpr int NoCode = -1;
constexpr int MaxBlockSize = 255;

// The codes packed least significant bit first into sub-blocks of up to 255
// bytes, each after its length byte.
class TCodeSink {
public:
    explicit TCodeSink(int CodeSize) {
        FBytes.reserve(1024);
        FBytes.push_back(std::uint8_t(CodeSize));
        StartBlock();
    }

    void Put(int Code, int Bits) {
        FAccumulator |= std::uint64_t(Code) << FAccumulatedBits;
        FAccumulatedBits += Bits;
        while (FAccumulatedBits >= 8) {
            PutByte(std::uint8_t(FAccumulator));
            FAccumulator >>= 8;
            FAccumulatedBits -= 8;
        }
    }

    std::vector<std::uint8_t> Finish() {
        if (FAccumulatedBits > 0)
            PutByte(std::uint8_t(FAccumulator));
        if (BlockLength() == 0)
            FBytes.pop_back();
        else
            FBytes[FBlockStart] = std::uint8_t(BlockLength());
        FBytes.push_back(0);
        return std::move(FBytes);
    }

private:
    std::size_t BlockLength() const { return FBytes.size() - FBlockStart - 1; }
    void StartBlock() {
        FBlockStart = FBytes.size();
        FBytes.push_back(0);
    }
    void PutByte(std::uint8_t Value) {
        FBytes.push_back(Value);
        if (BlockLength() == MaxBlockSize) {
            FBytes[FBlockStart] = MaxBlockSize;
            StartBlock();
        }
    }

    std::vector<std::uint8_t> FBytes;
    std::size_t FBlockStart = 0;
    std::uint64_t FAccumulator = 0;
    int FAccumulatedBits = 0;
};

// For alphabets of up to 16 indices: the code of every string's extension by
// each index, looked up without hashing. A code's row is emptied when the
// code is entered, so a reset only has to empty the rows of single indices.
class TDirectDictionary {
public:
    TDirectDictionary(std::uint16_t* Storage, int Alphabet)
        : FNext(Storage), FAlphabet(Alphabet) {}

    int Lookup(int Prefix, int Index) const {
        const std::uint16_t code = FNext[std::size_t(Prefix * FAlphabet + Index)];
        return code == 0 ? NoCode : code;
    }
    void Insert(int Prefix, int Index, int Code) {
        FNext[std::size_t(Prefix * FAlphabet + Index)] = std::uint16_t(Code);
        std::fill_n(FNext + std::size_t(Code * FAlphabet), FAlphabet, std::uint16_t(0));
    }
    void Reset() { std::fill_n(FNext, FAlphabet * FAlphabet, std::uint16_t(0)); }

private:
    std::uint16_t* FNext;
    int FAlphabet;
};

// For larger alphabets: the hashed table the plain coder uses.
class THashedDictionary {
public:
    explicit THashedDictionary(THashTable& Table) : FTable(Table) {}
    int Lookup(int Prefix, int Index) const {
        const int code = FTable.Lookup(Key(Prefix, Index));
        return code == THashTable::NotFound ? NoCode : code;
    }
    void Insert(int Prefix, int Index, int Code) { FTable.Insert(Key(Prefix, Index), Code); }
    void Reset() { FTable.Clear(); }

private:
    static std::uint32_t Key(int Prefix, int Index) {
        return (std::uint32_t(Prefix) << 8) | std::uint32_t(Index);
    }
    THashTable& FTable;
};

// Where the coder stands in the area, and the indices the pixel there may be
// coded as: its colour, or for an unchanged pixel also the transparent index,
// in the order the way of coding unchanged pixels asks for.
class TAreaCursor {
public:
    TAreaCursor(const TChangedArea& Area, int Transparent, int Alphabet,
                TUnchangedPixels Unchanged)
        : FCurrent(Area.Current), FPrevious(Area.Previous), FStride(Area.Stride),
          FWidth(Area.Width), FRowsLeft(Area.Height), FTransparent(Transparent),
          FAlphabet(Alphabet), FUnchanged(Unchanged) {
        if (FTransparent < 0)
            FPrevious = nullptr;
    }

    bool AtEnd() const { return FRowsLeft == 0; }
    void Advance() {
        if (++FColumn == FWidth) {
            FColumn = 0;
            --FRowsLeft;
            FCurrent += FStride;
            if (FPrevious)
                FPrevious += FStride;
        }
    }
    // Second is NoCode when the pixel has one choice only.
    void Choices(int Last, int& First, int& Second) const {
        const int colour = FCurrent[FColumn];
        First = colour;
        Second = NoCode;
        if (FPrevious == nullptr || FPrevious[FColumn] != colour || colour == FTransparent)
            return;
        First = FTransparent;
        if (colour >= FAlphabet || FUnchanged == TUnchangedPixels::Transparent)
            return;
        if (FUnchanged == TUnchangedPixels::PreferColour ||
            (FUnchanged == TUnchangedPixels::FollowRuns && Last == colour)) {
            First = colour;
            Second = FTransparent;
        } else {
            Second = colour;
        }
    }

private:
    const std::uint8_t* FCurrent;
    const std::uint8_t* FPrevious;
    std::size_t FStride;
    int FWidth;
    int FRowsLeft;
    int FTransparent;
    int FAlphabet;
    TUnchangedPixels FUnchanged;
    int FColumn = 0;
};

// The code width grows as in TLZWEncoder: after a code is written, once the
// next free code passes the largest the width can hold.
//
// Each string is matched greedily, at every pixel taking the first choice
// that the dictionary extends.
//
// Once the dictionary is full it is kept, with no more entries, for as long
// as its strings stay about as long as when it filled: a picture repeats
// itself, so what was learned at its start still serves at its end.
template <typename TDictionary> class TChoiceCoder {
public:
    TChoiceCoder(TDictionary& Dictionary, int CodeSize)
        : FDictionary(Dictionary), FSink(CodeSize), FClearCode(1 << CodeSize),
          FInitialBits(CodeSize + 1), FBits(FInitialBits) {}

    std::vector<std::uint8_t> Encode(const TChangedArea& Area, int Transparent,
                                     TUnchangedPixels Unchanged) {
        Clear();
        TAreaCursor cursor(Area, Transparent, FClearCode, Unchanged);
        int code = Match(cursor, FirstIndex(cursor, -1));
        for (;;) {
            Emit(code);
            if (cursor.AtEnd())
                break;
            const int first = FirstIndex(cursor, FLastIndex);
            if (FNextCode < ResetCode)
                FDictionary.Insert(code, first, FNextCode++);
            else if (FullTableWorsens())
                Clear();
            code = Match(cursor, first);
        }
        Emit(FClearCode + 1);
        return FSink.Finish();
    }

private:
    static int FirstIndex(const TAreaCursor& Cursor, int Last) {
        int first = 0;
        int second = 0;
        Cursor.Choices(Last, first, second);
        return first;
    }

    // The code of the longest string the dictionary holds from Cursor on,
    // starting with First; Cursor moves past it.
    int Match(TAreaCursor& Cursor, int First) {
        int code = First;
        int last = First;
        long length = 1;
        Cursor.Advance();
        while (!Cursor.AtEnd()) {
            int choice = 0;
            int second = 0;
            Cursor.Choices(last, choice, second);
            int extended = FDictionary.Lookup(code, choice);
            if (extended == NoCode && second != NoCode) {
                choice = second;
                extended = FDictionary.Lookup(code, choice);
            }
            if (extended == NoCode)
                break;
            code = extended;
            last = choice;
            ++length;
            Cursor.Advance();
        }
        FLastIndex = last;
        FPixelsSinceClear += length;
        ++FCodesSinceClear;
        return code;
    }

    // Pixels per code over the last 256 codes, against the rate since the
    // clear when the dictionary filled.
    bool FullTableWorsens() {
        if (FFullCodes < 0) {
            FFullCodes = FCodesSinceClear;
            FFullPixels = FPixelsSinceClear;
            FFullRate = double(FPixelsSinceClear) / double(FCodesSinceClear);
            return false;
        }
        const long codes = FCodesSinceClear - FFullCodes;
        if (codes < 256)
            return false;
        const double rate = double(FPixelsSinceClear - FFullPixels) / double(codes);
        FFullCodes = FCodesSinceClear;
        FFullPixels = FPixelsSinceClear;
        return rate < FFullRate * 0.9;
    }

    void Emit(int Code) {
        FSink.Put(Code, FBits);
        if (FNextCode > FMaxCode) {
            ++FBits;
            FMaxCode = FBits == MaxBits ? 1 << MaxBits : (1 << FBits) - 1;
        }
    }
    void Clear() {
        FSink.Put(FClearCode, FBits);
        FBits = FInitialBits;
        FMaxCode = (1 << FBits) - 1;
        FNextCode = FClearCode + 2;
        FDictionary.Reset();
        FCodesSinceClear = 0;
        FPixelsSinceClear = 0;
        FFullCodes = -1;
    }

    TDictionary& FDictionary;
    TCodeSink FSink;
    int FClearCode;
    int FInitialBits;
    int FBits;
    int FMaxCode = 0;
    int FNextCode = 0;
    int FLastIndex = -1;
    long FCodesSinceClear = 0;
    long FPixelsSinceClear = 0;
    long FFullCodes = -1;
    long FFullPixels = 0;
    double FFullRate = 0;
};

} // namespace

TChoiceLzwEncoder::TChoiceLzwEncoder()
    : FDirectTable(std::size_t(1 << MaxBits) * MaxDirectAlphabet),
      FHashTable(std::make_unique<THashTable>()) {}

TChoiceLzwEncoder::~TChoiceLzwEncoder() = default;

std::vector<std::uint8_t> TChoiceLzwEncoder::Encode(const TChangedArea& Area, int Transparent,
                                                    int CodeSize,
                                                    TUnchangedPixels Unchanged) {
    const int alphabet = 1 << CodeSize;
    if (alphabet <= MaxDirectAlphabet) {
        TDirectDictionary dictionary(FDirectTable.data(), alphabet);
        return TChoiceCoder<TDirectDictionary>(dictionary, CodeSize).Encode(Area, Transparent, Unchanged);
    }
    THashedDictionary dictionary(*FHashTable);
    return TChoiceCoder<THashedDictionary>(dictionary, CodeSize).Encode(Area, Transparent, Unchanged);
}
