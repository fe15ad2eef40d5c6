#include "TGifSession.h"

#include "GifDecoder.h"
#include "TGameOfLife.h"
#include "TMatrixPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <functional>
#include <vector>

namespace {

enum class TCommand { AddToGif, BeginAnimation, Move, RecordIfIdle };

struct TSequenceCase {
    const char* Name;
    std::vector<TCommand> Commands;
    TGifMode Mode;
    std::size_t Frames;
};

class GifSessionSequence : public testing::TestWithParam<TSequenceCase> {};

// The panel shows a Game of Life model, whose move redraws once; the window
// tells the session of every redraw.
TEST_P(GifSessionSequence, RecordsTheFramesOfTheCommands) {
    TGameOfLife model;
    TMatrixPanel panel;
    TGifSession gif(panel);
    panel.SetManager(&model);
    panel.SetOnMatrixChanged([&gif](TMatrixPanel&) { gif.PanelRedrawn(); });
    for (const TCommand command : GetParam().Commands) {
        switch (command) {
        case TCommand::AddToGif:
            gif.AddToGif();
            break;
        case TCommand::BeginAnimation:
            gif.BeginAnimation();
            break;
        case TCommand::Move:
            model.DoMove();
            break;
        case TCommand::RecordIfIdle:
            gif.RecordShownPictureIfIdle();
            break;
        }
    }
    EXPECT_EQ(gif.Mode(), GetParam().Mode);
    const TGIFImage* image = gif.Recorder().WorkingGif();
    EXPECT_EQ(image ? image->FrameList.size() : 0u, GetParam().Frames);
}

using enum TCommand;
INSTANTIATE_TEST_SUITE_P(
    Commands, GifSessionSequence,
    testing::Values(TSequenceCase{"Nothing", {Move}, TGifMode::None, 0},
                    TSequenceCase{"StillsIgnoreMoves", {AddToGif, Move, AddToGif}, TGifMode::Stills, 2},
                    TSequenceCase{"AnimationAddsAFramePerRedraw",
                                  {BeginAnimation, Move, Move},
                                  TGifMode::Animation,
                                  3},
                    TSequenceCase{"AnimationGoesOnFromStillsWithoutRepeatingTheLast",
                                  {AddToGif, BeginAnimation, Move},
                                  TGifMode::Animation,
                                  2},
                    TSequenceCase{"AnimationAddsThePictureChangedSinceTheLastStill",
                                  {AddToGif, Move, BeginAnimation, Move},
                                  TGifMode::Animation,
                                  3},
                    TSequenceCase{"StillsStartAfreshAfterAnAnimation",
                                  {BeginAnimation, Move, AddToGif},
                                  TGifMode::Stills,
                                  1},
                    TSequenceCase{"IdleSaveRecordsTheShownPicture", {RecordIfIdle}, TGifMode::None, 1},
                    TSequenceCase{"ASaveDuringARecordingAddsNothing",
                                  {AddToGif, RecordIfIdle},
                                  TGifMode::Stills,
                                  1}),
    [](const testing::TestParamInfo<TSequenceCase>& Info) { return std::string(Info.param.Name); });

TEST(GifSession, SavingEndsTheRecordingAndAFailedSaveKeepsIt) {
    TGameOfLife model;
    TMatrixPanel panel;
    panel.SetManager(&model);
    TGifSession gif(panel);
    gif.BeginAnimation();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_ANY_THROW(gif.Save((folder / "no-such-folder" / "x.gif").string()));
    EXPECT_EQ(gif.Mode(), TGifMode::Animation);
    EXPECT_TRUE(gif.Recorder().HasWorkingGif());
    const std::filesystem::path file = folder / ("session-" + std::to_string(getpid()) + ".gif");
    gif.Save(file.string());
    EXPECT_EQ(gif.Mode(), TGifMode::None);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
    EXPECT_EQ(GifModeName(TGifMode::Stills), "Stills");
}

std::string SavedBytes(TGifSession& Gif, const std::string& Name) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("session-" + std::to_string(getpid()) + Name);
    Gif.Save(file.string());
    std::ifstream stream(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// A still followed by an animation shows each picture once: the animation
// starts from the still rather than repeating it, every frame with the delay
// set.
TEST(GifSession, AnAnimationAfterAStillShowsEachPictureOnceWithTheDelaySet) {
    TGameOfLife model;
    model.SetRows(8);
    model.SetColumns(8);
    model.SetPixelsMatrix("00000000"
                          "00000000"
                          "00111000"
                          "00000000"
                          "00000000"
                          "00000000"
                          "00000000"
                          "00000000");
    TMatrixPanel panel;
    TGifSession gif(panel);
    panel.SetManager(&model);
    panel.SetOnMatrixChanged([&gif](TMatrixPanel&) { gif.PanelRedrawn(); });
    gif.SetFrameDelay(250);
    gif.AddToGif();
    gif.BeginAnimation();
    model.DoMove();
    model.DoMove();
    const TDecodedGif decoded = DecodeGif(SavedBytes(gif, "-blinker.gif"));
    ASSERT_EQ(decoded.Frames.size(), 3u);
    for (std::size_t frame = 1; frame < decoded.Frames.size(); ++frame)
        EXPECT_NE(decoded.Frames[frame].Pixels, decoded.Frames[frame - 1].Pixels) << frame;
    for (const TDecodedFrame& frame : decoded.Frames)
        EXPECT_EQ(frame.DelayTime, 25);
}

// The window paints the panel's picture only when it is read; an animation
// then takes every redraw all the same, byte for byte as from a panel that
// paints each one. The grid passes through all-border pictures (cells of one
// or two pixels) and back.
TEST(GifSession, APanelPaintingWhenReadRecordsTheSameAnimation) {
    const auto record = [](bool Deferred) {
        TGameOfLife model;
        model.SetRows(24);
        model.SetColumns(24);
        std::string cells(24 * 24, '0');
        for (std::size_t cell = 0; cell < cells.size(); cell += 3)
            cells[cell] = '1';
        model.SetPixelsMatrix(cells);
        TMatrixPanel panel;
        panel.SetPaintingDeferred(Deferred);
        TGifSession gif(panel);
        panel.SetManager(&model);
        panel.SetOnMatrixChanged([&gif](TMatrixPanel&) { gif.PanelRedrawn(); });
        gif.BeginAnimation();
        for (const int pixelSize : {4, 2, 1, 3}) {
            model.SetPixelSize(pixelSize);
            model.DoMove();
            model.DoMove();
        }
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("session-" + std::to_string(getpid()) + (Deferred ? "-deferred" : "-eager") + ".gif");
        gif.Save(file.string());
        std::ifstream stream(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        return bytes;
    };
    const std::string eager = record(false);
    EXPECT_GT(eager.size(), 0u);
    EXPECT_EQ(record(true), eager);
}

} // namespace
