/*
 * Backs an FFmpeg I/O context with a string. FFmpeg hands over filled blocks through WritePacket,
 * which copies them in at FPosition; Seek moves that position, so later writes can replace earlier
 * bytes. The context holds a raw pointer to this object.
 */
#include "TMemoryOutput.h"

#include "FfmpegHandles.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <cstring>

namespace {
// The block FFmpeg fills before each call of WritePacket.
constexpr int BlockSize = 1 << 16;
} // namespace

TMemoryOutput::TMemoryOutput() {
    auto* block = static_cast<unsigned char*>(CheckAllocated(av_malloc(BlockSize)));
    FContext = avio_alloc_context(block, BlockSize, 1, this, nullptr, &WritePacket, &Seek);
    // The context takes over the block only on success; until then it is freed here.
    if (!FContext) {
        av_free(block);
        throw std::bad_alloc();
    }
}

TMemoryOutput::~TMemoryOutput() {
    // FFmpeg may have replaced the block it was given.
    av_freep(&FContext->buffer);
    avio_context_free(&FContext);
}

int TMemoryOutput::WritePacket(void* Opaque, std::uint8_t* Data, int Size) {
    auto& output = *static_cast<TMemoryOutput*>(Opaque);
    try {
        // With 100 bytes held, 10 written at 40 leave the size alone; at 95 they grow it to 105.
        const std::size_t end = output.FPosition + std::size_t(Size);
        if (end > output.FBytes.size())
            output.FBytes.resize(end);
        std::memcpy(output.FBytes.data() + output.FPosition, Data, std::size_t(Size));
        output.FPosition = end;
    } catch (const std::bad_alloc&) {
        // The caller is C code, so the exception must not leave this function.
        return AVERROR(ENOMEM);
    }
    return Size;
}

std::int64_t TMemoryOutput::Seek(void* Opaque, std::int64_t Offset, int Whence) {
    auto& output = *static_cast<TMemoryOutput*>(Opaque);
    std::int64_t base = 0;
    switch (Whence & ~AVSEEK_FORCE) {
    // Asks for the size and leaves the position where it is.
    case AVSEEK_SIZE:
        return std::int64_t(output.FBytes.size());
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = std::int64_t(output.FPosition);
        break;
    case SEEK_END:
        base = std::int64_t(output.FBytes.size());
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (base + Offset < 0)
        return AVERROR(EINVAL);
    // May lie past the end; the next write's resize fills the gap with zeros.
    output.FPosition = std::size_t(base + Offset);
    return base + Offset;
}
