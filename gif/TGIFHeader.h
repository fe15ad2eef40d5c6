#pragma once

#include "TGIFColorMap.h"
#include "TGIFItem.h"

#include <cstdint>

// The logical screen descriptor as the stream holds it.
struct TGIFScreenDescriptor {
    std::uint16_t ScreenWidth = 0;
    std::uint16_t ScreenHeight = 0;
    std::uint8_t PackedFields = 0;
    std::uint8_t BackgroundColorIndex = 0;
    std::uint8_t AspectRatio = 0;

    friend bool operator==(const TGIFScreenDescriptor&, const TGIFScreenDescriptor&) = default;
};

// Signature, version, logical screen descriptor and global colour table of an
// image. Writing needs the image's frames: the version and the descriptor's
// packed fields are worked out from them just before the bytes go out.
class TGIFHeader : public TGIFItem {
public:
    using TGIFItem::TGIFItem;

    TGIFScreenDescriptor ScreenDescriptor;
    TGIFColorMap GlobalColours;

    // Raises GIFException "Unsupported GIF version" for an image without frames.
    void SaveToStream(TGIFStream& Stream) override;

private:
    void PreparePackedFields();
};
