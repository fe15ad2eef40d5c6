#pragma once

#include "TGIFItem.h"
#include "TGIFStream.h"

// The one-byte block that ends a GIF stream.
class TGIFTrailer : public TGIFItem {
public:
    static constexpr std::uint8_t Trailer = 0x3B;

    using TGIFItem::TGIFItem;

    void SaveToStream(TGIFStream& Stream) override { Stream.WriteByte(Trailer); }
};
