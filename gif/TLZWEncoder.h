#pragma once

#include "TGIFWriter.h"
#include "THashTable.h"

#include <cstddef>
#include <cstdint>

class TGIFStream;

// Codes one frame's pixel indices as GIF image data: the minimum code size
// byte, the LZW codes packed least significant bit first into sub-blocks, and
// the block terminator. Three stages: EncodePixels walks the dictionary,
// EmitCode packs codes into bits and widens the code size, TGIFWriter cuts the
// bytes into sub-blocks.
class TLZWEncoder {
public:
    explicit TLZWEncoder(TGIFStream& Stream) : FStream(Stream), FWriter(Stream) {}

    // ColourCount is the number of entries of the frame's colour table and
    // ColourBits its ColourBitsFor. An index of ColourCount or more raises
    // GIFException "Color not in color table".
    void EncodePixels(const std::uint8_t* Pixels, std::size_t PixelCount, int ColourCount,
                      int ColourBits);

private:
    // GIF codes are at most 12 bits wide. The dictionary is reset once the
    // next free code reaches 4095, so the largest code ever entered is 4094.
    static constexpr int MaxBits = 12;
    static constexpr int ResetCode = 4095;

    void Start(int ColourBits);
    void EmitCode(int Code);
    void EmitClear();
    void PutBits(int Code);
    void FlushBits();

    TGIFStream& FStream;
    TGIFWriter FWriter;
    THashTable FDictionary;
    int FInitialBits = 0;
    int FBits = 0;
    int FMaxCode = 0;
    int FClearCode = 0;
    int FEndCode = 0;
    int FNextCode = 0;
    std::uint32_t FAccumulator = 0;
    int FAccumulatedBits = 0;
};
