#include "GifRecorder.h"

#include "GIFException.h"
#include "TGIFAppExtNSLoop.h"
#include "TGIFGraphicControlExtension.h"

#include <stdexcept>

void TGifRecorder::BeginGifAnimation(std::int32_t Width, std::int32_t Height) {
    FWorkingGif.reset();
    auto image = std::make_unique<TGIFImage>();
    image->SetScreenWidth(Width);
    image->SetScreenHeight(Height);
    image->ReductionMethod = TReductionMethod::OctreeWithSystemColours;
    image->DitherMethod = TDitherMethod::FloydSteinberg;
    image->CompressionMethod = TCompressionMethod::Lzw;
    FWorkingGif = std::move(image);
}

TGIFImage& TGifRecorder::Working() const {
    if (!FWorkingGif)
        throw std::logic_error("No GIF image is being recorded");
    return *FWorkingGif;
}

std::int32_t TGifRecorder::AddGifFrame(const TBitmap& Graphic, bool Transparent,
                                       std::uint16_t DelayMs) {
    TGIFImage& image = Working();
    const int index = image.AppendFrame(Graphic);
    TGIFSubImage& frame = *image.FrameList[std::size_t(index)];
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
    return index;
}

std::unique_ptr<TGIFImage> TGifRecorder::CopyOfWorkingGif() const {
    auto copy = std::make_unique<TGIFImage>();
    copy->CopyFrom(Working());
    return copy;
}

std::unique_ptr<TGIFImage> TGifRecorder::EndGifAnimation() {
    std::unique_ptr<TGIFImage> copy = CopyOfWorkingGif();
    FWorkingGif.reset();
    return copy;
}

void TGifRecorder::SaveGifAnimation(const std::string& FileName) {
    const std::unique_ptr<TGIFImage> image = CopyOfWorkingGif();
    if (image->ScreenWidth() == 0 || image->ScreenHeight() == 0)
        throw GIFException(GIFMessages::NoPixelsToSave);
    image->SaveToFile(FileName);
    FWorkingGif.reset();
}

std::uint8_t TGifRecorder::BottomLeftIndex(const TGIFSubImage& Frame) {
    return Frame.PixelIndexAt(0, Frame.Height() - 1);
}
