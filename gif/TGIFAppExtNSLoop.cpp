/*
 * Supplies the looping extension's identifier and data; the base class's save calls WriteSubBlocks
 * between the identifier and the closing zero byte.
 */
#include "TGIFAppExtNSLoop.h"

#include "TGIFStream.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr std::string_view NetscapeIdentifier = "NETSCAPE2.0";
constexpr std::uint8_t LoopSubBlockId = 1;
constexpr std::uint8_t BufferSubBlockId = 2;
} // namespace

TGIFAppExtNSLoop::TGIFAppExtNSLoop(TGIFSubImage& Frame) : TGIFApplicationExtension(Frame) {
    // The text's 11 characters fill the array exactly; a longer one would run past its end.
    std::copy(NetscapeIdentifier.begin(), NetscapeIdentifier.end(), AppIdentifier.begin());
}

std::unique_ptr<TGIFExtension> TGIFAppExtNSLoop::CloneFor(TGIFSubImage& Frame) const {
    auto copy = std::make_unique<TGIFAppExtNSLoop>(Frame);
    copy->AppIdentifier = AppIdentifier;
    copy->LoopCount = LoopCount;
    copy->BufferSize = BufferSize;
    return copy;
}

void TGIFAppExtNSLoop::WriteSubBlocks(TGIFStream& Stream) const {
    // The length counts the id byte and the two-byte word after it.
    Stream.WriteByte(3);
    Stream.WriteByte(LoopSubBlockId);
    Stream.WriteWord(LoopCount);
    if (BufferSize != 0) {
        Stream.WriteByte(5);
        Stream.WriteByte(BufferSubBlockId);
        Stream.WriteLong(BufferSize);
    }
}
