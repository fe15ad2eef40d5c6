#pragma once

#include <cstdint>
#include <string>

extern "C" {
struct AVIOContext;
}

// Where a video is muxed before it is saved: an FFmpeg I/O context over a
// growing buffer in memory. MP4 goes back to fill in sizes once the frames
// are written, so the output must seek, which a pipe or a device given as the
// file could not; and the file is replaced only once the video is complete.
// Owns the context and its buffer.
class TMemoryOutput {
public:
    TMemoryOutput();
    ~TMemoryOutput();
    TMemoryOutput(const TMemoryOutput&) = delete;
    TMemoryOutput& operator=(const TMemoryOutput&) = delete;

    AVIOContext* Context() const { return FContext; }
    // The bytes written so far; flush the context first.
    const std::string& Bytes() const { return FBytes; }

private:
    static int WritePacket(void* Opaque, std::uint8_t* Data, int Size);
    static std::int64_t Seek(void* Opaque, std::int64_t Offset, int Whence);

    AVIOContext* FContext = nullptr;
    std::string FBytes;
    std::size_t FPosition = 0;
};
