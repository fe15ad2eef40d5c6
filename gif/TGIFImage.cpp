/*
 * Builds an image from frames and writes it as one stream. A frame that takes a picture calls back
 * into FitScreenTo, which grows the screen and reports through Warn, while the explicit setters
 * refuse a size that would cut a frame off. A save runs header, frames in list order, then
 * trailer. The header reads the frames' tables and extensions, so FrameList must be complete
 * before the save starts. SaveToFile sends the same stream through a file replacement.
 */
#include "TGIFImage.h"

#include "EFileReplaceError.h"
#include "EGIFCreateError.h"
#include "EGifSaveCancelled.h"
#include "FileReplacement.h"
#include "GIFException.h"
#include "TGIFStream.h"
#include "TGIFTrailer.h"
#include "TOutputFileBuffer.h"

#include <algorithm>
#include <ostream>

namespace {
constexpr int MaxSide = 65535;

void CheckSide(int Value) {
    if (Value < 0 || Value > MaxSide)
        throw GIFException(GIFMessages::ImageTooLarge);
}
} // namespace

void TGIFImage::SetScreenWidth(int Value) {
    CheckSide(Value);
    // A frame at Left 10 that is 50 wide needs at least 60. The screen is changed after the loop,
    // so a throw leaves the old width.
    for (const auto& frame : FrameList)
        if (frame->Descriptor.Left + frame->Width() > Value)
            throw GIFException(GIFMessages::ImageWidthTooSmall);
    ScreenHeader.ScreenDescriptor.ScreenWidth = std::uint16_t(Value);
}

void TGIFImage::SetScreenHeight(int Value) {
    CheckSide(Value);
    for (const auto& frame : FrameList)
        if (frame->Descriptor.Top + frame->Height() > Value)
            throw GIFException(GIFMessages::ImageHeightTooSmall);
    ScreenHeader.ScreenDescriptor.ScreenHeight = std::uint16_t(Value);
}

int TGIFImage::AppendFrame(const TBitmap& Source) {
    auto frame = std::make_unique<TGIFSubImage>(this);
    // Taking the picture already grows the screen through the image pointer, before the frame
    // joins the list.
    frame->TakeBitmap(Source);
    FrameList.push_back(std::move(frame));
    return int(FrameList.size()) - 1;
}

void TGIFImage::CopyFrom(const TGIFImage& Source) {
    // Source must be another image, as the frames held here are released before its list is read.
    // OnWarning keeps its own handler.
    FrameList.clear();
    ScreenHeader.ScreenDescriptor = Source.ScreenHeader.ScreenDescriptor;
    ScreenHeader.GlobalColours = Source.ScreenHeader.GlobalColours;
    ReductionMethod = Source.ReductionMethod;
    DitherMethod = Source.DitherMethod;
    for (const auto& sourceFrame : Source.FrameList) {
        auto frame = std::make_unique<TGIFSubImage>(this);
        frame->CopyFrom(*sourceFrame);
        // An empty source frame still gets an entry, so frame indices match those of Source.
        FrameList.push_back(std::move(frame));
    }
    TGIFScreenDescriptor& screen = ScreenHeader.ScreenDescriptor;
    for (const auto& frame : FrameList) {
        screen.ScreenWidth = std::uint16_t(
            std::max<int>(screen.ScreenWidth, frame->Descriptor.Left + frame->Width()));
        screen.ScreenHeight = std::uint16_t(
            std::max<int>(screen.ScreenHeight, frame->Descriptor.Top + frame->Height()));
    }
}

int TGIFImage::RequiredVersion() const {
    int version = 0;
    for (const auto& frame : FrameList) {
        version = std::max(version, frame->RequiredVersion());
        // No frame reports more than 2, so the search can stop.
        if (version == 2)
            break;
    }
    return version;
}

int TGIFImage::LargestColourBits() const {
    int bits = ScreenHeader.GlobalColours.ColourBits();
    for (const auto& frame : FrameList)
        bits = std::max(bits, frame->LocalColours.ColourBits());
    return bits;
}

void TGIFImage::FitScreenTo(const TGIFSubImage& Frame) {
    TGIFScreenDescriptor& screen = ScreenHeader.ScreenDescriptor;
    const int right = Frame.Descriptor.Left + Frame.Width();
    const int bottom = Frame.Descriptor.Top + Frame.Height();
    // Both sides are checked before either is stored, so a throw here changes nothing and the
    // casts below cannot cut a value.
    CheckSide(right);
    CheckSide(bottom);
    bool warned = false;
    if (right > screen.ScreenWidth) {
        // A width of 0 counts as not yet set and grows silently; a width of 100 given a right edge
        // of 120 warns first.
        if (screen.ScreenWidth >= 1) {
            Warn(TGIFItem::WarningSeverity, GIFMessages::ImageWidthTooSmall);
            warned = true;
        }
        screen.ScreenWidth = std::uint16_t(right);
    }
    if (bottom > screen.ScreenHeight) {
        if (screen.ScreenHeight > 0) {
            Warn(TGIFItem::WarningSeverity, GIFMessages::ImageHeightTooSmall);
            warned = true;
        }
        screen.ScreenHeight = std::uint16_t(bottom);
    }
    if (warned)
        Warn(TGIFItem::WarningSeverity, GIFMessages::ImageExceedsScreen);
}

void TGIFImage::Warn(int Severity, const std::string& Message) {
    if (OnWarning)
        OnWarning(*this, Severity, Message);
}

void TGIFImage::SaveToStream(std::ostream& Stream, const TSaveProgress& Progress) {
    TGIFStream stream(Stream);
    ScreenHeader.SaveToStream(stream);
    const int frameCount = int(FrameList.size());
    for (int written = 0; written < frameCount;) {
        FrameList[std::size_t(written)]->SaveToStream(stream);
        ++written;
        // Progress is also asked after the last frame, so a refusal there still cancels, before
        // the trailer is written.
        if (Progress && !Progress(written, frameCount))
            throw EGifSaveCancelled();
    }
    TGIFTrailer(this).SaveToStream(stream);
}

// With badbit among the stream's exceptions, a failed write raises the file's
// own error, with the system's reason, out of the stream instead of a bare
// stream failure.
void TGIFImage::SaveToFile(const std::string& FileName, const TSaveProgress& Progress) {
    try {
        ReplaceFile(FileName, [this, &Progress](TOutputFile& File) {
            TOutputFileBuffer buffer(File);
            std::ostream stream(&buffer);
            stream.exceptions(std::ios_base::badbit);
            SaveToStream(stream, Progress);
            // This call bypasses the stream, so an error it raises leaves the callback directly
            // instead of by way of badbit.
            buffer.WritePending();
        });
    } catch (const EFileReplaceError& error) {
        throw EGIFCreateError(error.what());
    }
}
