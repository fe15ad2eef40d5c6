#pragma once

#include <memory>
#include <string>

extern "C" {
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
}

// Owners of FFmpeg's objects, each freed by the function FFmpeg pairs with
// its allocation, so that every path out of the writer (an error too)
// releases them.
struct TCodecContextFree {
    void operator()(AVCodecContext* Context) const;
};
struct TFrameFree {
    void operator()(AVFrame* Frame) const;
};
struct TPacketFree {
    void operator()(AVPacket* Packet) const;
};
// An output context without a file of its own: its I/O is freed by its owner.
struct TFormatContextFree {
    void operator()(AVFormatContext* Context) const;
};

using TCodecContextHandle = std::unique_ptr<AVCodecContext, TCodecContextFree>;
using TFrameHandle = std::unique_ptr<AVFrame, TFrameFree>;
using TPacketHandle = std::unique_ptr<AVPacket, TPacketFree>;
using TFormatContextHandle = std::unique_ptr<AVFormatContext, TFormatContextFree>;

// Raises EVideoError "Could not write the video: %s" with FFmpeg's text for
// Result when it is an error code (negative); returns Result otherwise.
int CheckFfmpeg(int Result);
// Raises std::bad_alloc for a null result of an FFmpeg allocation.
template <typename T> T* CheckAllocated(T* Pointer) {
    if (!Pointer)
        throw std::bad_alloc();
    return Pointer;
}
