#include "TGIFWriter.h"

void TGIFWriter::WriteBlock() {
    FBuffer[0] = std::uint8_t(FCount);
    FStream.WriteBytes(FBuffer.data(), std::size_t(FCount) + 1);
    FCount = 0;
}
