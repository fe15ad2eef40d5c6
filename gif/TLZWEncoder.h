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
    // The same in parts, so that a frame need not be held whole: Begin,
    // then the pixels in order over any number of EncodeMore, then Finish.
    // The data equals EncodePixels' of all the pixels at once.
    void Begin(int ColourCount, int ColourBits);
    void EncodeMore(const std::uint8_t* Pixels, std::size_t PixelCount);
    void Finish();

private:
    // GIF codes are at most 12 bits wide. The dictionary is reset once the
    // next free code reaches 4095, so the largest code ever entered is 4094.
    static constexpr int MaxBits = 12;
    static constexpr int ResetCode = 4095;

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
    int FColourCount = 0;
    // The code of the string being matched; NoPrefix before the first pixel.
    static constexpr int NoPrefix = -1;
    int FPrefix = NoPrefix;
    std::uint32_t FAccumulator = 0;
    int FAccumulatedBits = 0;
};
