#pragma once

#include <string>
#include <utility>
#include <vector>

// How a video file is written: its container, the encoder and the pixel
// layout the encoder takes, and the encoder's settings. The file's extension
// chooses the container; the lossless choice the encoder.
struct TVideoFormat {
    // FFmpeg's name of the container.
    const char* Muxer;
    // FFmpeg's name of the encoder.
    const char* Encoder;
    // FFmpeg's name of the pixel layout the encoder is given.
    const char* PixelFormat;
    // Chroma planes of half the picture's width and height need a picture of
    // even width and height.
    bool EvenSize;
    // The encoder's options, as FFmpeg names them.
    std::vector<std::pair<const char*, const char*>> Options;
};

// The format for FileName: .mp4 and .mkv as H.264 (yuv420p, or lossless
// RGB), .webm as VP9. Raises EVideoError for another extension and for a
// lossless .webm.
const TVideoFormat& VideoFormatFor(const std::string& FileName, bool Lossless);
