#pragma once

#include <stdexcept>

// The error of the video writer. Its message is meant for the user and is
// shown as it stands.
class EVideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace VideoMessages {
constexpr const char* UnknownExtension = "A video file must end in .mp4, .webm or .mkv";
constexpr const char* LosslessWebm = "A lossless video must be an .mp4 or .mkv file";
constexpr const char* NoPixels = "The picture has no pixels to save";
constexpr const char* NoFrames = "The video has no frames to save";
constexpr const char* FrameRateOutOfRange =
    "The frame rate must be from 1 to 120 frames per second";
constexpr const char* ScaleOutOfRange = "The scale must be from 1 to 16";
// As many pixels a frame as the panel draws in a picture.
constexpr const char* FramesTooLarge =
    "The video's frames would have more pixels than a picture may";
} // namespace VideoMessages
