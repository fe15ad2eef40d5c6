#pragma once

#include "TGIFImage.h"

#include <cstdint>
#include <memory>
#include <string>

class TBitmap;

// Records pictures as the frames of a GIF image: a still, frames collected one
// by one, or an animation with a frame per redraw. Owns the working image from
// BeginGifAnimation until the recording ends. The window and the command-line
// tool each own one recorder. Errors of the GIF classes and of files pass on
// to the caller.
class TGifRecorder {
public:
    // Every caller records frames of this delay, without transparency.
    static constexpr std::uint16_t FrameDelayMs = 1000;

    // Drops any working image and starts a new one with this screen size.
    void BeginGifAnimation(std::int32_t Width, std::int32_t Height);
    // Adds the picture as a frame, colour-reduced now; the first frame also
    // gets the loop extension. Returns the frame's index. Needs a working image.
    std::int32_t AddGifFrame(const TBitmap& Graphic, bool Transparent, std::uint16_t DelayMs);
    // Ends the recording and hands a copy of the working image to the caller.
    std::unique_ptr<TGIFImage> EndGifAnimation();
    // Writes the recording to FileName as EndGifAnimation would give it, and
    // ends the recording only once the file is written: after a failure every
    // frame is still there, so the user can choose another file. A recording
    // whose screen has no pixels raises GIFException NoPixelsToSave and
    // touches no file.
    void SaveGifAnimation(const std::string& FileName);

    bool HasWorkingGif() const { return FWorkingGif != nullptr; }
    const TGIFImage* WorkingGif() const { return FWorkingGif.get(); }

    // The colour index of the bottom left pixel of the frame.
    static std::uint8_t BottomLeftIndex(const TGIFSubImage& Frame);

private:
    TGIFImage& Working() const;
    std::unique_ptr<TGIFImage> CopyOfWorkingGif() const;

    std::unique_ptr<TGIFImage> FWorkingGif;
};
