#include "FfmpegTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace {

std::string Quoted(const std::filesystem::path& File) {
    return "'" + File.string() + "'";
}

std::string OutputOf(const std::string& Command) {
    std::string output;
    FILE* pipe = popen(Command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << Command;
        return output;
    }
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << Command;
    return output;
}

} // namespace

int ProbeFrameCount(const std::filesystem::path& File) {
    const std::string output =
        OutputOf("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                 "stream=nb_read_frames -of csv=p=0 " +
                 Quoted(File));
    return std::atoi(output.c_str());
}

TDecodedVideo DecodeVideo(const std::filesystem::path& File) {
    TDecodedVideo video;
    std::string fields = OutputOf("ffprobe -v error -select_streams v:0 -show_entries "
                                  "stream=width,height,pix_fmt -of csv=p=0 " +
                                  Quoted(File));
    std::replace(fields.begin(), fields.end(), ',', ' ');
    std::istringstream shape(fields);
    shape >> video.Width >> video.Height >> video.PixelFormat;
    const std::string bytes =
        OutputOf("ffmpeg -v error -i " + Quoted(File) + " -f rawvideo -pix_fmt rgb24 -");
    const std::size_t frameBytes = std::size_t(video.Width) * std::size_t(video.Height) * 3;
    EXPECT_GT(frameBytes, 0u);
    if (frameBytes == 0)
        return video;
    EXPECT_EQ(bytes.size() % frameBytes, 0u);
    for (std::size_t start = 0; start + frameBytes <= bytes.size(); start += frameBytes)
        video.Frames.emplace_back(bytes.begin() + std::ptrdiff_t(start),
                                  bytes.begin() + std::ptrdiff_t(start + frameBytes));
    return video;
}

double Psnr(const std::vector<std::uint8_t>& Decoded, int DecodedWidth, const std::uint8_t* Picture,
            std::size_t PictureStride, int Width, int Height) {
    double squares = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width * 3; ++x) {
            const double difference =
                double(Decoded[std::size_t(y * DecodedWidth * 3 + x)]) -
                double(Picture[std::size_t(y) * PictureStride + std::size_t(x)]);
            squares += difference * difference;
        }
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    const double meanSquare = squares / (double(Width) * Height * 3);
    return 10 * std::log10(255.0 * 255.0 / meanSquare);
}
