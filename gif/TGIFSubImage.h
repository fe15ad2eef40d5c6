#pragma once

#include "TGIFColorMap.h"
#include "TGIFExtension.h"
#include "TGIFItem.h"
#include "TPixelIndices.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;
class TCellPicture;
class TGIFGraphicControlExtension;

// The image descriptor as the stream holds it.
struct TGIFImageDescriptor {
    std::uint8_t Separator = 0x2C;
    std::uint16_t Left = 0;
    std::uint16_t Top = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint8_t PackedFields = 0;

    friend bool operator==(const TGIFImageDescriptor&, const TGIFImageDescriptor&) = default;
};

using TGIFExtensionList = std::vector<std::unique_ptr<TGIFExtension>>;

// One frame of a GIF image: its descriptor, local colour table, pixel indices
// (one byte per pixel, rows from the top) and extension blocks, which it owns.
// The indices with the local table are the colour-reduced picture the frame
// was built from. A frame may instead keep its image data already coded
// (CodeImageData), a fraction of the indices' size, so that a long recording
// fits in memory; it then writes those bytes and has no indices to read.
class TGIFSubImage : public TGIFItem {
public:
    explicit TGIFSubImage(TGIFImage* Image) : TGIFItem(Image) {}
    ~TGIFSubImage() override;

    TGIFImageDescriptor Descriptor;
    TGIFColorMap LocalColours;
    TGIFExtensionList ExtensionList;
    TPixelIndices PixelIndices;

    int Width() const { return Descriptor.Width; }
    int Height() const { return Descriptor.Height; }
    bool Empty() const {
        return (PixelIndices.empty() && FCodedImageData.empty()) || Width() == 0 || Height() == 0;
    }

    // Rebuilds the frame from a colour-reduced copy of the picture. The
    // image's screen grows to hold the frame. A picture wider or higher than
    // 65535 pixels raises GIFException and leaves the frame as it was.
    void TakeBitmap(const TBitmap& Bitmap);
    // Rebuilds the frame from the picture of cells, coded at once: the same
    // table and data as TakeBitmap of the panel's picture followed by
    // CodeImageData, made a pixel row at a time, never holding the picture
    // whole. Needs its colours numbered, at most TPictureScan::MaxColours
    // of them, and pixels. Returns the colour index of the bottom left pixel.
    std::uint8_t TakeCellPicture(TCellPicture& Picture);
    // Makes the frame the rectangle of the screen at Left, Top of Width x
    // Height pixels, drawn with the image's global table, whose image data
    // Coded already holds; the screen grows to hold it.
    void TakeCodedImage(int Left, int Top, int Width, int Height, std::vector<std::uint8_t> Coded);
    // Raises GIFException "Invalid pixel coordinates" outside the frame, and
    // std::logic_error once the pixels are coded.
    std::uint8_t PixelIndexAt(int Column, int Row) const;
    void AppendExtension(std::unique_ptr<TGIFExtension> Extension);
    // Codes the indices now, exactly as a save would, keeps the coded bytes and
    // releases the indices. Only a frame with its own colour table is coded:
    // without one the code size depends on the tables of the image's other
    // frames, so such a frame and an empty one stay as they are.
    void CodeImageData();
    // The bytes of the coded image data, 0 before CodeImageData.
    std::size_t CodedSize() const { return FCodedImageData.size(); }
    // The local table, or the global one when the frame has no table of its own.
    const TGIFColorMap& ActiveColours() const;
    // Makes this frame a copy of Source; of an empty frame nothing is copied.
    void CopyFrom(const TGIFSubImage& Source);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    TGIFGraphicControlExtension* GraphicControlExtension() const {
        return FGraphicControlExtension;
    }
    void SetGraphicControlExtension(TGIFGraphicControlExtension* Value) {
        FGraphicControlExtension = Value;
    }

    int RequiredVersion() const override;
    void SaveToStream(TGIFStream& Stream) override;

private:
    void Clear();
    void SetSize(int Width, int Height);
    void PreparePackedFields();
    void WriteDescriptor(TGIFStream& Stream) const;
    void WriteImageData(TGIFStream& Stream) const;

    bool FTransparent = false;
    TGIFGraphicControlExtension* FGraphicControlExtension = nullptr;
    std::vector<std::uint8_t> FCodedImageData;
};
