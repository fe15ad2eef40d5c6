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

// The code width grows as in TLZWEncoder: after a code is written, once the
// next free code passes the largest the width can hold.
template <typename TDictionary> class TChoiceCoder {
public:
    TChoiceCoder(TDictionary& Dictionary, int CodeSize)
        : FDictionary(Dictionary), FSink(CodeSize), FClearCode(1 << CodeSize),
          FInitialBits(CodeSize + 1), FBits(FInitialBits) {}

    std::vector<std::uint8_t> Encode(const TChangedArea& Area, int Transparent) {
        Clear();
        const int alphabet = FClearCode;
        bool started = false;
        int prefix = 0;
        int last = -1;
        for (int row = 0; row < Area.Height; ++row) {
            const std::uint8_t* current = Area.Current + std::size_t(row) * Area.Stride;
            const std::uint8_t* previous =
                Area.Previous ? Area.Previous + std::size_t(row) * Area.Stride : nullptr;
            for (int column = 0; column < Area.Width; ++column) {
                const int colour = current[column];
                int preferred = colour;
                int other = NoCode;
                if (previous && previous[column] == colour && Transparent >= 0) {
                    const bool colourFits = colour < alphabet;
                    if (colourFits && last == colour) {
                        other = Transparent;
                    } else {
                        preferred = Transparent;
                        other = colourFits && colour != Transparent ? colour : NoCode;
                    }
                }
                if (!started) {
                    prefix = last = preferred;
                    started = true;
                    continue;
                }
                int code = FDictionary.Lookup(prefix, preferred);
                if (code != NoCode) {
                    prefix = code;
                    last = preferred;
                    continue;
                }
                if (other != NoCode && (code = FDictionary.Lookup(prefix, other)) != NoCode) {
                    prefix = code;
                    last = other;
                    continue;
                }
                Emit(prefix);
                if (FNextCode >= ResetCode)
                    Clear();
                else
                    FDictionary.Insert(prefix, preferred, FNextCode++);
                prefix = last = preferred;
            }
        }
        if (started)
            Emit(prefix);
        Emit(FClearCode + 1);
        return FSink.Finish();
    }

private:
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
    }

    TDictionary& FDictionary;
    TCodeSink FSink;
    int FClearCode;
    int FInitialBits;
    int FBits;
    int FMaxCode = 0;
    int FNextCode = 0;
};

} // namespace

TChoiceLzwEncoder::TChoiceLzwEncoder()
    : FDirectTable(std::size_t(1 << MaxBits) * MaxDirectAlphabet),
      FHashTable(std::make_unique<THashTable>()) {}

TChoiceLzwEncoder::~TChoiceLzwEncoder() = default;

std::vector<std::uint8_t> TChoiceLzwEncoder::Encode(const TChangedArea& Area, int Transparent,
                                                    int CodeSize) {
    const int alphabet = 1 << CodeSize;
    if (alphabet <= MaxDirectAlphabet) {
        TDirectDictionary dictionary(FDirectTable.data(), alphabet);
        return TChoiceCoder<TDirectDictionary>(dictionary, CodeSize).Encode(Area, Transparent);
    }
    THashedDictionary dictionary(*FHashTable);
    return TChoiceCoder<THashedDictionary>(dictionary, CodeSize).Encode(Area, Transparent);
}
