/*
 * Turns pictures into frames and writes them out. For a picture with pixels, the Take methods
 * clear the frame, set its size, which grows the image's screen, and fill either PixelIndices or
 * FCodedImageData. CodeImageData moves a frame from the first form to the second. WriteImageData
 * prefers coded bytes and encodes the indices when there are none. A save writes the extensions,
 * then the descriptor, the local table and the image data.
 */
#include "TGIFSubImage.h"

#include "ColourReduction.h"
#include "GIFException.h"
#include "TBitmap.h"
#include "TCellPicture.h"
#include "TColorLookup.h"
#include "TGIFHeader.h"
#include "TGIFImage.h"
#include "TGIFStream.h"
#include "TLZWEncoder.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace {
constexpr std::uint8_t LocalTableFlag = 0x80;
constexpr std::uint8_t SortedFlag = 0x20;
// What is kept of the packed fields of a frame without a table: the reserved
// bits. The interlace bit goes too, as the coder never interlaces.
constexpr std::uint8_t KeptWithoutTable = 0x18;
constexpr int MaxSide = 65535;
} // namespace

TGIFSubImage::~TGIFSubImage() {
    // The extensions still refer to their frame while they are released.
    ExtensionList.clear();
}

void TGIFSubImage::Clear() {
    // Releasing the extensions lets a registered graphic control extension withdraw itself from
    // the frame. Left and Top are not reset here, so they still count when the new size is fitted
    // to the screen.
    ExtensionList.clear();
    LocalColours.Clear();
    PixelIndices.clear();
    PixelIndices.shrink_to_fit();
    FCodedImageData.clear();
    FCodedImageData.shrink_to_fit();
    Descriptor.Width = 0;
    Descriptor.Height = 0;
    FTransparent = false;
    FGraphicControlExtension = nullptr;
}

void TGIFSubImage::SetSize(int Width, int Height) {
    Descriptor.Width = std::uint16_t(Width);
    // The height is still 0 here after Clear, so this call fits the width and the next one the
    // height. A 120 x 130 frame at the origin of a 100 x 100 screen thus warns in both calls.
    FImage->FitScreenTo(*this);
    Descriptor.Height = std::uint16_t(Height);
    FImage->FitScreenTo(*this);
}

void TGIFSubImage::TakeBitmap(const TBitmap& Bitmap) {
    // Without this check the cast in SetSize would turn 65536 into 0.
    if (Bitmap.Width() > MaxSide || Bitmap.Height() > MaxSide)
        throw GIFException(GIFMessages::ImageTooLarge);
    Clear();
    // A picture without pixels leaves the frame cleared, and a save then writes no descriptor for
    // it.
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    SetSize(Bitmap.Width(), Bitmap.Height());
    TIndexedBitmap reduced = ReduceToPalette(Bitmap, FImage->ReductionMethod, FImage->DitherMethod);
    PixelIndices = std::move(reduced.Indices);
    for (const TRgb& entry : reduced.Palette)
        LocalColours.Add(entry);
}

std::uint8_t TGIFSubImage::TakeCellPicture(TCellPicture& Picture) {
    if (Picture.Width() > MaxSide || Picture.Height() > MaxSide)
        throw GIFException(GIFMessages::ImageTooLarge);
    Clear();
    SetSize(Picture.Width(), Picture.Height());
    const TOctreePalette palette = PaletteOfFewColours(Picture.Colours());
    for (const TRgb& entry : palette.Entries)
        LocalColours.Add(entry);
    TColorLookup lookup(palette.Entries);
    // Holds the palette index of each picture colour, in the order of Colours(), so the nearest
    // entry is searched once per colour and not once per pixel.
    std::vector<std::uint8_t> indexOfColour;
    for (const TRgb& colour : Picture.Colours())
        indexOfColour.push_back(lookup.NearestIndex(colour));
    std::ostringstream coded;
    TGIFStream stream(coded);
    TLZWEncoder encoder(stream);
    // Begin, one EncodeMore per row and Finish form a single coding run; the bytes are taken after
    // Finish.
    encoder.Begin(LocalColours.Count(), LocalColours.ColourBits());
    TPixelIndices row(std::size_t(Picture.Width()));
    for (int y = 0; y < Picture.Height(); ++y) {
        Picture.PaintRow(y, indexOfColour.data(), row.data());
        encoder.EncodeMore(row.data(), row.size());
    }
    encoder.Finish();
    const std::string bytes = std::move(coded).str();
    FCodedImageData.assign(bytes.begin(), bytes.end());
    // The buffer still holds the last row painted, so its first entry is the bottom left pixel. A
    // picture without columns would have no entry to read.
    return row[0];
}

void TGIFSubImage::TakeCodedImage(int Left, int Top, int Width, int Height,
                                  std::vector<std::uint8_t> Coded) {
    Clear();
    // The position must be set before SetSize, which fits Left plus Width to the screen: Left 30
    // and Width 50 need 80.
    Descriptor.Left = std::uint16_t(Left);
    Descriptor.Top = std::uint16_t(Top);
    SetSize(Width, Height);
    FCodedImageData = std::move(Coded);
}

std::uint8_t TGIFSubImage::PixelIndexAt(int Column, int Row) const {
    if (Column < 0 || Column >= Width() || Row < 0 || Row >= Height())
        throw GIFException(GIFMessages::InvalidPixelCoordinates);
    if (PixelIndices.empty())
        throw std::logic_error("The frame's pixels are coded and cannot be read");
    // In a frame 10 pixels wide, column 3 of row 2 is at index 23.
    return PixelIndices[std::size_t(Row) * std::size_t(Width()) + std::size_t(Column)];
}

void TGIFSubImage::AppendExtension(std::unique_ptr<TGIFExtension> Extension) {
    ExtensionList.push_back(std::move(Extension));
}

void TGIFSubImage::CodeImageData() {
    // A second call returns here, as the indices are gone, and keeps the coded bytes.
    if (LocalColours.Count() == 0 || PixelIndices.empty())
        return;
    std::ostringstream coded;
    TGIFStream stream(coded);
    WriteImageData(stream);
    const std::string bytes = std::move(coded).str();
    FCodedImageData.assign(bytes.begin(), bytes.end());
    PixelIndices.clear();
    PixelIndices.shrink_to_fit();
}

const TGIFColorMap& TGIFSubImage::ActiveColours() const {
    const TGIFColorMap& global = FImage->ScreenHeader.GlobalColours;
    // With both tables empty the local one is returned, so a caller must be ready for a count of
    // 0.
    if (LocalColours.Count() == 0 && global.Count() > 0)
        return global;
    return LocalColours;
}

void TGIFSubImage::CopyFrom(const TGIFSubImage& Source) {
    if (Source.Empty())
        return;
    Descriptor = Source.Descriptor;
    FTransparent = Source.FTransparent;
    PixelIndices = Source.PixelIndices;
    FCodedImageData = Source.FCodedImageData;
    LocalColours = Source.LocalColours;
    // Expects a newly made frame, since clones are appended to whatever the list holds. The
    // graphic control pointer is not copied: the clone registers itself with this frame.
    for (const auto& extension : Source.ExtensionList)
        ExtensionList.push_back(extension->CloneFor(*this));
}

int TGIFSubImage::RequiredVersion() const {
    return LocalColours.Sorted() || !ExtensionList.empty() ? 2 : 1;
}

void TGIFSubImage::PreparePackedFields() {
    if (LocalColours.Count() == 0) {
        Descriptor.PackedFields &= KeptWithoutTable;
        return;
    }
    // A table of 5 entries needs 3 bits and gives 0x82, or 0xA2 when sorted.
    std::uint8_t fields = LocalTableFlag | std::uint8_t(LocalColours.ColourBits() - 1);
    if (LocalColours.Sorted())
        fields |= SortedFlag;
    Descriptor.PackedFields = fields;
}

void TGIFSubImage::WriteDescriptor(TGIFStream& Stream) const {
    Stream.WriteByte(Descriptor.Separator);
    Stream.WriteWord(Descriptor.Left);
    Stream.WriteWord(Descriptor.Top);
    Stream.WriteWord(Descriptor.Width);
    Stream.WriteWord(Descriptor.Height);
    Stream.WriteByte(Descriptor.PackedFields);
}

void TGIFSubImage::WriteImageData(TGIFStream& Stream) const {
    if (!FCodedImageData.empty()) {
        Stream.WriteBytes(FCodedImageData.data(), FCodedImageData.size());
        return;
    }
    int colourCount = LocalColours.Count();
    int colourBits = LocalColours.ColourBits();
    // Without a local table the widest table of the image sets the code size: 4 bits there mean 16
    // colours here.
    if (colourCount == 0) {
        colourBits = FImage->LargestColourBits();
        colourCount = 1 << colourBits;
    }
    TLZWEncoder encoder(Stream);
    encoder.EncodePixels(PixelIndices.data(), PixelIndices.size(), colourCount, colourBits);
}

void TGIFSubImage::SaveToStream(TGIFStream& Stream) {
    // A graphic control block applies to the image that follows it, so extensions go before the
    // descriptor. They are written even when the frame is empty.
    for (const auto& extension : ExtensionList)
        extension->SaveToStream(Stream);
    if (Empty())
        return;
    // WriteDescriptor writes the stored packed fields, so they must be brought up to date first.
    PreparePackedFields();
    WriteDescriptor(Stream);
    LocalColours.SaveToStream(Stream);
    WriteImageData(Stream);
}
