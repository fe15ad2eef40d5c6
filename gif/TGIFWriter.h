#pragma once

#include "TGIFStream.h"

#include <array>
#include <cstdint>

// Packs image data bytes into the sub-blocks of a GIF stream: a length byte
// and up to 255 data bytes each. A block goes out as soon as it is full, so the
// stream receives large writes.
class TGIFWriter {
public:
    static constexpr int MaxBlockSize = 255;

    explicit TGIFWriter(TGIFStream& Stream) : FStream(Stream) {}

    void WriteByte(std::uint8_t Value) {
        FBuffer[++FCount] = Value;
        if (FCount == MaxBlockSize)
            WriteBlock();
    }
    // Writes the partly filled block, if any; never a block of length 0.
    void Flush() {
        if (FCount > 0)
            WriteBlock();
    }

private:
    void WriteBlock();

    TGIFStream& FStream;
    // The length byte, then the data.
    std::array<std::uint8_t, MaxBlockSize + 1> FBuffer{};
    int FCount = 0;
};
