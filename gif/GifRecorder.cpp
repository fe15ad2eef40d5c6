#include "GifRecorder.h"

#include "GIFException.h"
#include "TGIFAppExtNSLoop.h"
#include "TGIFGraphicControlExtension.h"

#include <new>
#include <stdexcept>

namespace {
// The disposal method "do not dispose", in bits 2 to 4 of the graphic control
// block's packed fields: a compact frame is laid over the one before.
constexpr std::uint8_t DoNotDispose = 1 << 2;
} // namespace

void TGifRecorder::BeginGifAnimation(std::int32_t Width, std::int32_t Height) {
    FWorkingGif.reset();
    FCompactCoder.reset();
    FRecordedBytes = 0;
    auto image = std::make_unique<TGIFImage>();
    image->SetScreenWidth(Width);
    image->SetScreenHeight(Height);
    image->ReductionMethod = TReductionMethod::OctreeWithSystemColours;
    image->DitherMethod = TDitherMethod::FloydSteinberg;
    image->CompressionMethod = TCompressionMethod::Lzw;
    if (FCompact)
        FCompactCoder = std::make_unique<TCompactFrameCoder>();
    FWorkingGif = std::move(image);
}

TGIFImage& TGifRecorder::Working() const {
    if (!FWorkingGif)
        throw std::logic_error("No GIF image is being recorded");
    return *FWorkingGif;
}

std::string TGifRecorder::NotEnoughMemoryText(int FramesKept) {
    return "Not enough memory to record another frame; the " + std::to_string(FramesKept) +
           " frames recorded so far are kept";
}

std::int32_t TGifRecorder::AddGifFrame(const TBitmap& Graphic, bool Transparent,
                                       std::uint16_t DelayMs) {
    TGIFImage& image = Working();
    const std::size_t framesBefore = image.FrameList.size();
    if (FCompactCoder && Transparent)
        throw std::logic_error("A compact recording takes opaque pictures");
    try {
        if (FCompactCoder)
            AddCompactFrame(image, Graphic, DelayMs);
        else
            AddFrame(image, Graphic, Transparent, DelayMs);
    } catch (const std::bad_alloc&) {
        image.FrameList.resize(framesBefore);
        if (FCompactCoder)
            FCompactCoder->ForgetPrevious();
        throw GIFException(NotEnoughMemoryText(int(framesBefore)));
    }
    return std::int32_t(framesBefore);
}

// A budget passed counts as memory run out, so that both end the same way.
void TGifRecorder::AddFrame(TGIFImage& Image, const TBitmap& Graphic, bool Transparent,
                            std::uint16_t DelayMs) {
    const int index = Image.AppendFrame(Graphic);
    TGIFSubImage& frame = *Image.FrameList[std::size_t(index)];
    if (index == 0) {
        auto loop = std::make_unique<TGIFAppExtNSLoop>(frame);
        loop->LoopCount = 0;
        frame.AppendExtension(std::move(loop));
    }
    auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
    control->SetFrameDelay(std::uint16_t(DelayMs / 10));
    if (Transparent) {
        control->SetTransparentFlag(true);
        control->SetTransparentIndex(BottomLeftIndex(frame));
    }
    frame.AppendExtension(std::move(control));
    frame.CodeImageData();
    CountCodedBytes(frame);
}

void TGifRecorder::CountCodedBytes(const TGIFSubImage& Frame) {
    if (Frame.CodedSize() > FMemoryBudget - FRecordedBytes)
        throw std::bad_alloc();
    FRecordedBytes += Frame.CodedSize();
}

// The frame joins the image only once it is coded, so that a failure leaves
// the image as it was (a budget passed drops it as AddGifFrame does).
void TGifRecorder::AddCompactFrame(TGIFImage& Image, const TBitmap& Graphic,
                                   std::uint16_t DelayMs) {
    auto frame = std::make_unique<TGIFSubImage>(&Image);
    const int transparent = FCompactCoder->CodeFrame(Image, *frame, Graphic);
    if (Image.FrameList.empty()) {
        auto loop = std::make_unique<TGIFAppExtNSLoop>(*frame);
        loop->LoopCount = 0;
        frame->AppendExtension(std::move(loop));
    }
    auto control = std::make_unique<TGIFGraphicControlExtension>(*frame);
    control->SetFrameDelay(std::uint16_t(DelayMs / 10));
    control->ControlBlock.PackedFields |= DoNotDispose;
    if (transparent >= 0) {
        control->SetTransparentFlag(true);
        control->SetTransparentIndex(std::uint8_t(transparent));
    }
    frame->AppendExtension(std::move(control));
    Image.FrameList.push_back(std::move(frame));
    CountCodedBytes(*Image.FrameList.back());
}

// The recording used to be handed over and saved as a copy, and a copy holds
// nothing of an empty frame, not even its extensions: the files stay as they
// were.
void TGifRecorder::DropExtensionsOfEmptyFrames() const {
    for (const auto& frame : Working().FrameList)
        if (frame->Empty())
            frame->ExtensionList.clear();
}

std::unique_ptr<TGIFImage> TGifRecorder::EndGifAnimation() {
    DropExtensionsOfEmptyFrames();
    FRecordedBytes = 0;
    FCompactCoder.reset();
    return std::move(FWorkingGif);
}

void TGifRecorder::SaveGifAnimation(const std::string& FileName, const TSaveProgress& Progress) {
    TGIFImage& image = Working();
    if (image.ScreenWidth() == 0 || image.ScreenHeight() == 0)
        throw GIFException(GIFMessages::NoPixelsToSave);
    DropExtensionsOfEmptyFrames();
    image.SaveToFile(FileName, Progress);
    FWorkingGif.reset();
    FCompactCoder.reset();
    FRecordedBytes = 0;
}

std::uint8_t TGifRecorder::BottomLeftIndex(const TGIFSubImage& Frame) {
    return Frame.PixelIndexAt(0, Frame.Height() - 1);
}
