#include "TChoiceLzwEncoder.h"

#include "THashTable.h"

#include <algorithm>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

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

// The coder walks the dictionary as nodes: a string's node gives the nodes
// of its extensions, and 0 stands for none, as no extension has code 0.

// For alphabets of up to 16 indices: the nodes of every string's extension
// by each index, looked up without hashing. A node is its code times the
// alphabet, where the row of its extensions begins, so following a string,
// once per pixel, takes no multiplication. A code's row is emptied when the
// code is entered, so a reset only has to empty the rows of single indices.
class TDirectDictionary {
public:
    TDirectDictionary(std::uint16_t* Storage, int CodeSize)
        : FNext(Storage), FCodeSize(CodeSize), FAlphabet(1 << CodeSize) {}

    int NodeOf(int Code) const { return Code << FCodeSize; }
    int CodeOf(int Node) const { return Node >> FCodeSize; }
    int Extension(int Node, int Index) const { return FNext[std::size_t(Node + Index)]; }
    void Insert(int Node, int Index, int Code) {
        FNext[std::size_t(Node + Index)] = std::uint16_t(NodeOf(Code));
        std::fill_n(FNext + std::size_t(NodeOf(Code)), FAlphabet, std::uint16_t(0));
    }
    void Reset() { std::fill_n(FNext, FAlphabet * FAlphabet, std::uint16_t(0)); }

private:
    std::uint16_t* FNext;
    int FCodeSize;
    int FAlphabet;
};

// For larger alphabets: the hashed table the plain coder uses, with codes
// as nodes.
class THashedDictionary {
public:
    explicit THashedDictionary(THashTable& Table) : FTable(&Table) {}
    static int NodeOf(int Code) { return Code; }
    static int CodeOf(int Node) { return Node; }
    int Extension(int Node, int Index) const {
        const int code = FTable->Lookup(Key(Node, Index));
        return code == THashTable::NotFound ? 0 : code;
    }
    void Insert(int Node, int Index, int Code) { FTable->Insert(Key(Node, Index), Code); }
    void Reset() { FTable->Clear(); }

private:
    static std::uint32_t Key(int Prefix, int Index) {
        return (std::uint32_t(Prefix) << 8) | std::uint32_t(Index);
    }
    THashTable* FTable;
};

// A prepared pixel: its index in the low byte, and Flexible set when it kept
// its colour and may be coded as that colour or as the transparent index.
constexpr std::uint16_t Flexible = 0x100;

// The index a pixel is coded as where the way of coding unchanged pixels
// decides alone, and the other choice (NoCode when there is none), given the
// index taken just before.
template <TUnchangedPixels Way>
[[gnu::always_inline]] inline void Choices(std::uint16_t Pixel, int Transparent, int Last,
                                           int& First, int& Second) {
    const int colour = Pixel & 0xFF;
    Second = NoCode;
    if (!(Pixel & Flexible)) {
        First = colour;
    } else if constexpr (Way == TUnchangedPixels::Transparent) {
        First = Transparent;
    } else if constexpr (Way == TUnchangedPixels::TransparentFirst) {
        First = Transparent;
        Second = colour;
    } else if constexpr (Way == TUnchangedPixels::PreferColour) {
        First = colour;
        Second = Transparent;
    } else {
        const bool colourFirst = Last == colour;
        First = colourFirst ? colour : Transparent;
        Second = colourFirst ? Transparent : colour;
    }
}

// Where a coder stands: the node of the string it is matching, and the
// index it took last (only following runs asks for it). Small enough to
// travel in registers.
struct TPlace {
    int Node = 0;
    int Last = NoCode;
};

// One way of coding the area, fed a pixel at a time, so that the coders of
// several ways can run side by side over the same pixels: each follows its
// own dictionary, a chain of dependent lookups, and the processor overlaps
// the chains. The loop keeps each coder's place; the coder keeps the rest,
// which only changes where a string ends.
//
// The code width grows as in TLZWEncoder: after a code is written, once the
// next free code passes the largest the width can hold.
//
// Each string is matched greedily, at every pixel taking the first choice
// that the dictionary extends.
//
// Once the dictionary is full it is kept, with no more entries, for as long
// as its strings stay about as long as when it filled: a picture repeats
// itself, so what was learned at its start still serves at its end.
template <TUnchangedPixels Way, typename TDictionary> class TWayCoder {
public:
    TWayCoder(TDictionary Dictionary, int CodeSize, int Transparent)
        : FDictionary(Dictionary), FSink(CodeSize), FClearCode(1 << CodeSize),
          FInitialBits(CodeSize + 1), FBits(FInitialBits), FTransparent(Transparent) {}

    TPlace Begin(std::uint16_t Pixel) {
        Clear();
        return StartString(FirstIndex(Pixel, NoCode), 0);
    }

    // False when the dictionary has no string one pixel longer: the string
    // ends before Pixel. Dictionary views the coder's own tables; the loop
    // makes it, so that it stays in registers.
    [[gnu::always_inline]] static bool Extend(const TDictionary& Dictionary, TPlace& Place,
                                              std::uint16_t Pixel, int Transparent) {
        int choice = 0;
        int second = 0;
        Choices<Way>(Pixel, Transparent, Place.Last, choice, second);
        int extended = Dictionary.Extension(Place.Node, choice);
        if (extended == 0 && second != NoCode) {
            choice = second;
            extended = Dictionary.Extension(Place.Node, choice);
        }
        if (extended == 0)
            return false;
        Place.Node = extended;
        if constexpr (Way == TUnchangedPixels::FollowRuns)
            Place.Last = choice;
        return true;
    }

    // Ends the string and starts the next with Pixel, the Position-th.
    // Kept out of line: a string ends only every few pixels, and Extend
    // stays small enough to inline for every way.
    [[gnu::noinline]] TPlace NextString(TPlace Place, std::uint16_t Pixel, std::size_t Position) {
        EndString(Place, Position);
        const int first = FirstIndex(Pixel, Place.Last);
        if (FNextCode < ResetCode)
            FDictionary.Insert(Place.Node, first, FNextCode++);
        else if (FullTableWorsens())
            Clear();
        return StartString(first, Position);
    }

    std::vector<std::uint8_t> Finish(TPlace Place, std::size_t Count) {
        EndString(Place, Count);
        Emit(FClearCode + 1);
        return FSink.Finish();
    }

private:
    int FirstIndex(std::uint16_t Pixel, int Last) const {
        int first = 0;
        int second = 0;
        Choices<Way>(Pixel, FTransparent, Last, first, second);
        return first;
    }
    TPlace StartString(int First, std::size_t Position) {
        FStringStart = Position;
        return TPlace{FDictionary.NodeOf(First), First};
    }
    void EndString(TPlace Place, std::size_t Position) {
        FPixelsSinceClear += long(Position - FStringStart);
        ++FCodesSinceClear;
        Emit(FDictionary.CodeOf(Place.Node));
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

    TDictionary FDictionary;
    TCodeSink FSink;
    int FClearCode;
    int FInitialBits;
    int FBits;
    int FTransparent;
    int FMaxCode = 0;
    int FNextCode = 0;
    std::size_t FStringStart = 0;
    long FCodesSinceClear = 0;
    long FPixelsSinceClear = 0;
    long FFullCodes = -1;
    long FFullPixels = 0;
    double FFullRate = 0;
};

// Codes the pixels with a coder for each of Ways, the n-th with the
// dictionary Dictionary(n), side by side, and returns the smallest data.
// NextBand gives the pixels a band at a time (empty after the last), so
// that a large area is never held whole. The loop holds the places and asks
// Dictionary for the dictionaries as it goes, so that they stay in
// registers rather than in the coders.
template <TUnchangedPixels... Ways, typename TNextBand, typename TMakeDictionary>
std::vector<std::uint8_t> SmallestOf(const TNextBand& NextBand, int CodeSize, int Transparent,
                                     const TMakeDictionary& Dictionary) {
    using TDictionary = decltype(Dictionary(0));
    return [&]<std::size_t... Coder>(std::index_sequence<Coder...>) {
        std::tuple coders{
            TWayCoder<Ways, TDictionary>(Dictionary(int(Coder)), CodeSize, Transparent)...};
        std::span<const std::uint16_t> band = NextBand();
        std::array<TPlace, sizeof...(Ways)> places{std::get<Coder>(coders).Begin(band[0])...};
        const TMakeDictionary dictionary = Dictionary;
        std::size_t bandStart = 0;
        for (std::size_t first = 1; !band.empty(); first = 0, band = NextBand()) {
            const std::uint16_t* const pixels = band.data();
            const std::size_t count = band.size();
            for (std::size_t offset = first; offset < count; ++offset) {
                const std::uint16_t pixel = pixels[offset];
                ((TWayCoder<Ways, TDictionary>::Extend(dictionary(int(Coder)), places[Coder], pixel,
                                                       Transparent) ||
                  (places[Coder] =
                       std::get<Coder>(coders).NextString(places[Coder], pixel, bandStart + offset),
                   true)),
                 ...);
            }
            bandStart += count;
        }
        std::array<std::vector<std::uint8_t>, sizeof...(Ways)> coded{
            std::get<Coder>(coders).Finish(places[Coder], bandStart)...};
        return std::move(
            *std::min_element(coded.begin(), coded.end(), [](const auto& Left, const auto& Right) {
                return Left.size() < Right.size();
            }));
    }
    (std::index_sequence_for<decltype(Ways)...>{});
}

} // namespace

TChoiceLzwEncoder::TChoiceLzwEncoder() {
    FDirectTables.resize(DirectTableSize * Ways);
    for (auto& table : FHashTables)
        table = std::make_unique<THashTable>();
}

TChoiceLzwEncoder::~TChoiceLzwEncoder() = default;

void TChoiceLzwEncoder::Prepare(const TChangedArea& Area, int Transparent, int CodeSize) {
    FArea = Area;
    FTransparent = Transparent;
    FCodeSize = CodeSize;
}

// An unchanged pixel whose index the codes cannot hold, or whose index is
// the transparent one, has one choice: the transparent index. The rows are
// prepared without a branch per pixel, so that the compiler can vectorise
// them: changed and unchanged pixels alternate too often to predict.
std::span<const std::uint16_t> TChoiceLzwEncoder::PrepareBand(int& NextRow) {
    const int rows =
        std::min(std::max(1, int(BandPixels / std::size_t(FArea.Width))), FArea.Height - NextRow);
    FPixels.resize(std::size_t(FArea.Width) * std::size_t(rows));
    FCurrentRow.resize(std::size_t(FArea.Current->Width));
    FPreviousRow.resize(std::size_t(FArea.Current->Width));
    std::uint16_t* pixel = FPixels.data();
    const std::uint16_t alphabet = std::uint16_t(1 << FCodeSize);
    const std::uint16_t transparent = std::uint16_t(FTransparent);
    for (int row = NextRow; row < NextRow + rows; ++row) {
        FArea.Current->PaintRow(FArea.Top + row, FCurrentRow.data());
        const std::uint8_t* current = FCurrentRow.data() + FArea.Left;
        if (FArea.Previous == nullptr || FTransparent < 0) {
            pixel = std::copy(current, current + FArea.Width, pixel);
            continue;
        }
        FArea.Previous->PaintRow(FArea.Top + row, FPreviousRow.data());
        const std::uint8_t* previous = FPreviousRow.data() + FArea.Left;
        for (int column = 0; column < FArea.Width; ++column) {
            const std::uint16_t colour = current[column];
            const std::uint16_t kept = colour >= alphabet || colour == transparent
                                           ? transparent
                                           : std::uint16_t(colour | Flexible);
            pixel[column] = previous[column] == current[column] ? kept : colour;
        }
        pixel += FArea.Width;
    }
    NextRow += rows;
    return FPixels;
}

std::vector<std::uint8_t> TChoiceLzwEncoder::EncodeSmallest() {
    // The coders' tables lie one after another, so that the loop reaches
    // them all from one register.
    if ((1 << FCodeSize) <= MaxDirectAlphabet)
        return EncodeSmallestWith([tables = FDirectTables.data(), codeSize = FCodeSize](int Coder) {
            return TDirectDictionary(tables + std::size_t(Coder) * DirectTableSize, codeSize);
        });
    return EncodeSmallestWith(
        [this](int Coder) { return THashedDictionary(*FHashTables[std::size_t(Coder)]); });
}

// Without a transparent index every way codes alike, so one coder does. A
// large area is seldom coded smallest with the transparent index first where
// the other ways are not, and a fourth coder costs it more than it saves.
template <typename TMakeDictionary>
std::vector<std::uint8_t> TChoiceLzwEncoder::EncodeSmallestWith(const TMakeDictionary& Dictionary) {
    using enum TUnchangedPixels;
    int nextRow = 0;
    const auto nextBand = [this, &nextRow] { return PrepareBand(nextRow); };
    if (FTransparent < 0)
        return SmallestOf<Transparent>(nextBand, FCodeSize, FTransparent, Dictionary);
    if (std::size_t(FArea.Width) * std::size_t(FArea.Height) > MaxAreaCodedFourWays)
        return SmallestOf<Transparent, FollowRuns, PreferColour>(nextBand, FCodeSize, FTransparent,
                                                                 Dictionary);
    return SmallestOf<Transparent, TransparentFirst, FollowRuns, PreferColour>(
        nextBand, FCodeSize, FTransparent, Dictionary);
}
