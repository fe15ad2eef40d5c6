#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A video (or picture) as the ffmpeg and ffprobe programs, decoders
// independent of our writer, read it back: every frame as 8-bit RGB, rows
// from the top without padding.
struct TDecodedVideo {
    int Width = 0;
    int Height = 0;
    std::string PixelFormat;
    std::vector<std::vector<std::uint8_t>> Frames;
};

// The frames ffprobe counts by decoding the video stream.
int ProbeFrameCount(const std::filesystem::path& File);
// The frames ffmpeg decodes, converted to RGB; fails the running test when a
// program fails.
TDecodedVideo DecodeVideo(const std::filesystem::path& File);

// The peak signal-to-noise ratio in dB of the Width × Height box at the top
// left of Decoded (rows of DecodedWidth pixels) against Picture (rows of
// PictureStride bytes); infinity when they are equal.
double Psnr(const std::vector<std::uint8_t>& Decoded, int DecodedWidth, const std::uint8_t* Picture,
            std::size_t PictureStride, int Width, int Height);
