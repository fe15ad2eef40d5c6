/*
 * Writes the start of the stream: signature, screen descriptor and global table. The version is
 * asked for first, so an image without frames throws before a byte goes out. The packed fields are
 * then worked out again from the current tables.
 */
#include "TGIFHeader.h"

#include "GIFException.h"
#include "TGIFImage.h"
#include "TGIFStream.h"

#include <algorithm>

void TGIFHeader::PreparePackedFields() {
    int resolution = GlobalColours.ColourBits() - 1;
    int size = GlobalColours.ColourBits();
    for (const auto& frame : FImage->FrameList) {
        resolution = std::max(resolution, frame->LocalColours.ColourBits() - 1);
        size = std::max(size, frame->LocalColours.ColourBits());
    }
    // -1 (no colours anywhere) reads as 7 once masked, as the fields are 3 bits.
    std::uint8_t fields = std::uint8_t((resolution << 4) & 0x70) | std::uint8_t((size - 1) & 0x07);
    if (GlobalColours.Count() > 0)
        fields |= 0x80;
    if (GlobalColours.Sorted())
        fields |= 0x08;
    ScreenDescriptor.PackedFields = fields;
}

void TGIFHeader::SaveToStream(TGIFStream& Stream) {
    const int version = FImage->RequiredVersion();
    if (version == 0)
        throw GIFException(GIFMessages::UnsupportedVersion);
    PreparePackedFields();
    Stream.WriteBytes(version == 1 ? "GIF87a" : "GIF89a", 6);
    Stream.WriteWord(ScreenDescriptor.ScreenWidth);
    Stream.WriteWord(ScreenDescriptor.ScreenHeight);
    Stream.WriteByte(ScreenDescriptor.PackedFields);
    Stream.WriteByte(ScreenDescriptor.BackgroundColorIndex);
    Stream.WriteByte(ScreenDescriptor.AspectRatio);
    // PreparePackedFields sets this bit just when the global table has entries, so the flag and
    // the table's presence agree.
    if (ScreenDescriptor.PackedFields & 0x80)
        GlobalColours.SaveToStream(Stream);
}
