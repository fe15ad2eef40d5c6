#include "FfmpegTools.h"
#include "GifDecoder.h"
#include "TCliProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A busy soup of 40 × 30 cells at 3 pixels a cell, filled at random.
const std::string SoupModel = "object TGameOfLife\r\n  Caption = 'Soup'\r\n  Columns = 40\r\n"
                              "  Rows = 30\r\n  PixelSize = 3\r\nend\r\n";
const std::vector<std::string> Soup = {"Soup.gl", "--fill", "0.35", "--seed", "7"};

class CliVideo : public testing::Test {
protected:
    CliVideo() { FFolder.WriteFile("Soup.gl", SoupModel); }

    TCliProcess Run(std::vector<std::string> Arguments) {
        Arguments.insert(Arguments.begin(), Soup.begin(), Soup.end());
        return TCliProcess::Run(Arguments, FFolder.Path());
    }
    // What --png writes after Moves moves, as ffmpeg reads it.
    std::vector<std::uint8_t> Picture(int Moves) {
        const std::string name = "After" + std::to_string(Moves) + ".png";
        EXPECT_EQ(Run({"--moves", std::to_string(Moves), "--png", name}).Status, 0);
        const TDecodedVideo picture = DecodeVideo(FFolder.Path() / name);
        EXPECT_EQ(picture.Width, 120);
        EXPECT_EQ(picture.Height, 90);
        return picture.Frames.empty() ? std::vector<std::uint8_t>() : picture.Frames[0];
    }

    TTemporaryFolder FFolder;
};

// N moves make N + 1 frames, each frame the PNG picture after as many moves:
// enlarged K times pixel for pixel when lossless, at least 30 dB from it
// otherwise.
TEST_F(CliVideo, FramesAreThePicturesAfterEachMove) {
    ASSERT_EQ(Run({"--moves", "4", "--video", "Exact.mkv", "--lossless", "--scale", "2"}).Status,
              0);
    ASSERT_EQ(Run({"--moves", "4", "--video", "Plain.mp4", "--fps", "25"}).Status, 0);
    EXPECT_EQ(ProbeFrameCount(FFolder.Path() / "Exact.mkv"), 5);
    EXPECT_EQ(ProbeFrameCount(FFolder.Path() / "Plain.mp4"), 5);
    const TDecodedVideo exact = DecodeVideo(FFolder.Path() / "Exact.mkv");
    const TDecodedVideo plain = DecodeVideo(FFolder.Path() / "Plain.mp4");
    ASSERT_EQ(exact.Frames.size(), 5u);
    ASSERT_EQ(plain.Frames.size(), 5u);
    ASSERT_EQ(exact.Width, 240);
    ASSERT_EQ(exact.Height, 180);
    for (int moves = 0; moves < 5; ++moves) {
        const std::vector<std::uint8_t> picture = Picture(moves);
        ASSERT_EQ(picture.size(), 120u * 90u * 3u);
        const std::vector<std::uint8_t>& frame = exact.Frames[std::size_t(moves)];
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 240 * 3; ++x)
                ASSERT_EQ(frame[std::size_t(y * 240 * 3 + x)],
                          picture[std::size_t((y / 2) * 120 * 3 + (x / 6) * 3 + x % 3)])
                    << "frame " << moves << " at " << x / 3 << ", " << y;
        EXPECT_GE(
            Psnr(plain.Frames[std::size_t(moves)], plain.Width, picture.data(), 120 * 3, 120, 90),
            30.0)
            << "frame " << moves;
    }
}

TEST_F(CliVideo, AFileThatCannotBeWrittenSaysSo) {
    const TCliProcess process = Run({"--moves", "1", "--video", "no/such/folder.webm"});
    EXPECT_EQ(process.Status, 1);
    EXPECT_EQ(process.Errors, "Cannot create file \"" + FFolder.Path().string() +
                                  "/no/such/folder.webm\". No such file or directory\n");
}

TEST_F(CliVideo, GifFramesLastTheDelayGiven) {
    ASSERT_EQ(Run({"--moves", "2", "--gif", "Quick.gif", "--delay", "250"}).Status, 0);
    const TDecodedGif gif = DecodeGif(ReadFileBytes(FFolder.Path() / "Quick.gif"));
    ASSERT_EQ(gif.Frames.size(), 3u);
    for (const TDecodedFrame& frame : gif.Frames)
        EXPECT_EQ(frame.DelayTime, 25);
}

} // namespace
