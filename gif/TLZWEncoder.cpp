#include "TLZWEncoder.h"

#include "GIFException.h"
#include "TGIFStream.h"

#include <algorithm>

namespace {
// Decoders need at least two bits of code size, even for one or two colours.
constexpr int MinCodeSize = 2;

int LargestCodeOf(int Bits) {
    return (1 << Bits) - 1;
}
} // namespace

void TLZWEncoder::Begin(int ColourCount, int ColourBits) {
    const int codeSize = std::max(ColourBits, MinCodeSize);
    FStream.WriteByte(std::uint8_t(codeSize));
    FColourCount = ColourCount;
    FPrefix = NoPrefix;
    FClearCode = 1 << codeSize;
    FEndCode = FClearCode + 1;
    FNextCode = FClearCode + 2;
    FInitialBits = codeSize + 1;
    FBits = FInitialBits;
    FMaxCode = LargestCodeOf(FBits);
}

void TLZWEncoder::PutBits(int Code) {
    FAccumulator |= std::uint32_t(Code) << FAccumulatedBits;
    FAccumulatedBits += FBits;
    while (FAccumulatedBits >= 8) {
        FWriter.WriteByte(std::uint8_t(FAccumulator));
        FAccumulator >>= 8;
        FAccumulatedBits -= 8;
    }
}

void TLZWEncoder::EmitCode(int Code) {
    PutBits(Code);
    if (FNextCode > FMaxCode) {
        ++FBits;
        // At 12 bits the width stays, since no code beyond 4094 is entered.
        FMaxCode = FBits == MaxBits ? 1 << MaxBits : LargestCodeOf(FBits);
    }
}

void TLZWEncoder::EmitClear() {
    PutBits(FClearCode);
    FBits = FInitialBits;
    FMaxCode = LargestCodeOf(FBits);
    FDictionary.Clear();
    FNextCode = FClearCode + 2;
}

void TLZWEncoder::FlushBits() {
    if (FAccumulatedBits > 0)
        FWriter.WriteByte(std::uint8_t(FAccumulator));
    FAccumulator = 0;
    FAccumulatedBits = 0;
}

void TLZWEncoder::EncodePixels(const std::uint8_t* Pixels, std::size_t PixelCount, int ColourCount,
                               int ColourBits) {
    Begin(ColourCount, ColourBits);
    EncodeMore(Pixels, PixelCount);
    Finish();
}

void TLZWEncoder::EncodeMore(const std::uint8_t* Pixels, std::size_t PixelCount) {
    if (PixelCount == 0)
        return;
    std::size_t first = 0;
    if (FPrefix == NoPrefix) {
        EmitClear();
        if (Pixels[0] >= FColourCount)
            throw GIFException(GIFMessages::ColorNotInTable);
        FPrefix = Pixels[0];
        first = 1;
    }
    int prefix = FPrefix;
    for (std::size_t i = first; i < PixelCount; ++i) {
        const int pixel = Pixels[i];
        if (pixel >= FColourCount)
            throw GIFException(GIFMessages::ColorNotInTable);
        const std::uint32_t key = (std::uint32_t(prefix) << 8) | std::uint32_t(pixel);
        const int code = FDictionary.Lookup(key);
        if (code != THashTable::NotFound) {
            prefix = code;
            continue;
        }
        EmitCode(prefix);
        prefix = pixel;
        if (FNextCode >= ResetCode)
            EmitClear();
        else
            FDictionary.Insert(key, FNextCode++);
    }
    FPrefix = prefix;
}

void TLZWEncoder::Finish() {
    if (FPrefix != NoPrefix)
        EmitCode(FPrefix);
    EmitCode(FEndCode);
    FlushBits();
    FWriter.Flush();
    FStream.WriteByte(0);
}
