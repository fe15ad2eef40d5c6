/*
 * Funnels bytes, words and longs through WriteBytes, where the stream is written and checked.
 */
#include "TGIFStream.h"

void TGIFStream::WriteByte(std::uint8_t Value) {
    WriteBytes(&Value, 1);
}

void TGIFStream::WriteWord(std::uint16_t Value) {
    // The low byte goes first: 0x0102 is written as 02 01.
    const std::uint8_t bytes[2] = {std::uint8_t(Value), std::uint8_t(Value >> 8)};
    WriteBytes(bytes, sizeof bytes);
}

void TGIFStream::WriteLong(std::uint32_t Value) {
    const std::uint8_t bytes[4] = {std::uint8_t(Value), std::uint8_t(Value >> 8),
                                   std::uint8_t(Value >> 16), std::uint8_t(Value >> 24)};
    WriteBytes(bytes, sizeof bytes);
}

void TGIFStream::WriteBytes(const void* Data, std::size_t Count) {
    FStream.write(static_cast<const char*>(Data), std::streamsize(Count));
    // Reached when the stream does not raise its own exception for the failure.
    if (!FStream)
        throw std::ios_base::failure("Stream write error");
}
