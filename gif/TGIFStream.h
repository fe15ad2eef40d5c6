#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

// The byte sink every block of a GIF stream writes to. Multi-byte fields are
// little-endian. Every write is checked, so a failing stream stops the save at
// once with std::ios_base::failure instead of yielding a truncated file that
// looks written.
class TGIFStream {
public:
    explicit TGIFStream(std::ostream& Stream) : FStream(Stream) {}

    void WriteByte(std::uint8_t Value);
    void WriteWord(std::uint16_t Value);
    void WriteLong(std::uint32_t Value);
    void WriteBytes(const void* Data, std::size_t Count);

private:
    std::ostream& FStream;
};
