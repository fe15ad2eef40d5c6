#include "GifRecorder.h"
#include "EGIFCreateError.h"
#include "EGifSaveCancelled.h"
#include "GIFException.h"
#include "TGIFAppExtNSLoop.h"
#include "TGIFGraphicControlExtension.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string FileContents(const fs::path& Path) {
    std::ifstream file(Path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

const TGIFGraphicControlExtension* ControlOf(const TGIFSubImage& Frame) {
    return dynamic_cast<const TGIFGraphicControlExtension*>(Frame.ExtensionList.back().get());
}

class GifRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() /
                 ("tesserine-gif-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    void RecordThreeFrames() {
        Recorder.BeginGifAnimation(20, 10);
        for (std::uint32_t seed : {1u, 2u, 3u})
            Recorder.AddGifFrame(PanelLikePicture(2, 4, 5, seed), false,
                                 TGifRecorder::FrameDelayMs);
    }

    TGifRecorder Recorder;
    fs::path Folder;
};

TEST_F(GifRecorderTest, OnlyTheFirstFrameCarriesTheLoopExtension) {
    RecordThreeFrames();
    const TGIFImage& image = *Recorder.WorkingGif();
    ASSERT_EQ(image.FrameList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TGIFSubImage& frame = *image.FrameList[i];
        ASSERT_EQ(frame.ExtensionList.size(), i == 0 ? 2u : 1u);
        EXPECT_EQ(ControlOf(frame), frame.GraphicControlExtension());
        EXPECT_EQ(ControlOf(frame)->ControlBlock.DelayTime, 100);
        EXPECT_EQ(ControlOf(frame)->ControlBlock.PackedFields, 0);
        EXPECT_FALSE(frame.Transparent());
    }
    const auto* loop =
        dynamic_cast<const TGIFAppExtNSLoop*>(image.FrameList[0]->ExtensionList[0].get());
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->LoopCount, 0);
}

TEST_F(GifRecorderTest, DelayIsGivenInHundredthsRoundedDown) {
    Recorder.BeginGifAnimation(5, 5);
    for (auto [milliseconds, hundredths] : {std::pair{1000, 100}, {15, 1}, {9, 0}}) {
        const int index =
            Recorder.AddGifFrame(PanelLikePicture(1, 1, 5), false, std::uint16_t(milliseconds));
        EXPECT_EQ(ControlOf(*Recorder.WorkingGif()->FrameList[std::size_t(index)])
                      ->ControlBlock.DelayTime,
                  hundredths);
    }
}

TEST_F(GifRecorderTest, TransparentFrameUsesTheBottomLeftColour) {
    TBitmap picture(4, 3);
    picture.FillRect(0, 0, 4, 3, RgbOf(clWhite));
    picture.SetPixel(0, 2, RgbOf(clGreen));
    Recorder.BeginGifAnimation(4, 3);
    Recorder.AddGifFrame(picture, true, 1000);
    // The frame is coded by now: its control block tells the index it had.
    const TGIFSubImage& frame = *Recorder.WorkingGif()->FrameList[0];
    EXPECT_TRUE(frame.Transparent());
    EXPECT_EQ(ControlOf(frame)->ControlBlock.PackedFields, 0x01);
    EXPECT_EQ(ControlOf(frame)->ControlBlock.TransparentColorIndex, 2);
}

TEST_F(GifRecorderTest, TransparentEmptyFrameHasNoBottomLeftPixel) {
    Recorder.BeginGifAnimation(4, 3);
    try {
        Recorder.AddGifFrame(TBitmap(4, 0), true, 1000);
        FAIL() << "an empty frame had a bottom left pixel";
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), "Invalid pixel coordinates");
    }
}

TEST_F(GifRecorderTest, EndingHandsOverACopyAndStopsTheRecording) {
    RecordThreeFrames();
    const std::string recorded = StreamOf(const_cast<TGIFImage&>(*Recorder.WorkingGif()));
    const auto image = Recorder.EndGifAnimation();
    EXPECT_FALSE(Recorder.HasWorkingGif());
    EXPECT_EQ(StreamOf(*image), recorded);
}

TEST_F(GifRecorderTest, BeginningAgainDropsTheFrames) {
    RecordThreeFrames();
    Recorder.BeginGifAnimation(7, 8);
    EXPECT_TRUE(Recorder.WorkingGif()->FrameList.empty());
    EXPECT_EQ(Recorder.WorkingGif()->ScreenWidth(), 7);
    EXPECT_EQ(Recorder.WorkingGif()->ScreenHeight(), 8);
}

TEST_F(GifRecorderTest, SaveWritesTheRecordingAndEndsIt) {
    RecordThreeFrames();
    const std::string expected = StreamOf(const_cast<TGIFImage&>(*Recorder.WorkingGif()));
    const fs::path target = Folder / "animation.gif";
    Recorder.SaveGifAnimation(target.string());
    EXPECT_FALSE(Recorder.HasWorkingGif());
    EXPECT_EQ(FileContents(target), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(GifRecorderTest, SaveReplacesAnExistingFile) {
    const fs::path target = Folder / "still.gif";
    std::ofstream(target) << "an older picture";
    Recorder.BeginGifAnimation(5, 5);
    Recorder.AddGifFrame(PanelLikePicture(1, 1, 5), false, 1000);
    Recorder.SaveGifAnimation(target.string());
    EXPECT_EQ(FileContents(target).substr(0, 6), "GIF89a");
}

TEST_F(GifRecorderTest, FailedSaveKeepsEveryFrameAndTheOldFile) {
    RecordThreeFrames();
    const fs::path missing = Folder / "missing" / "animation.gif";
    try {
        Recorder.SaveGifAnimation(missing.string());
        FAIL() << "a file was written into a missing folder";
    } catch (const EGIFCreateError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + missing.string() + "\". No such file or directory");
    }
    const fs::path folderInTheWay = Folder / "taken.gif";
    fs::create_directory(folderInTheWay);
    EXPECT_THROW(Recorder.SaveGifAnimation(folderInTheWay.string()), EGIFCreateError);
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);

    ASSERT_TRUE(Recorder.HasWorkingGif());
    EXPECT_EQ(Recorder.WorkingGif()->FrameList.size(), 3u);
    Recorder.SaveGifAnimation((Folder / "animation.gif").string());
    EXPECT_FALSE(Recorder.HasWorkingGif());
}

TEST_F(GifRecorderTest, RelativeNameIsReportedWithItsFullPath) {
    Recorder.BeginGifAnimation(5, 5);
    Recorder.AddGifFrame(PanelLikePicture(1, 1, 5), false, 1000);
    try {
        Recorder.SaveGifAnimation("no-such-folder-here/out.gif");
        FAIL();
    } catch (const EGIFCreateError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" +
                      (fs::current_path() / "no-such-folder-here/out.gif").string() +
                      "\". No such file or directory");
    }
}

TEST_F(GifRecorderTest, ImageThatCannotBeWrittenLeavesTheOldFile) {
    const fs::path target = Folder / "kept.gif";
    std::ofstream(target) << "keep me";
    TGIFImage image;
    EXPECT_THROW(image.SaveToFile(target.string()), GIFException);
    EXPECT_EQ(FileContents(target), "keep me");
}

class GifRecorderWithoutPixels : public GifRecorderTest,
                                 public testing::WithParamInterface<std::pair<int, int>> {};

// The old file stays and the recording too, so the user can still draw
// something and save again.
TEST_P(GifRecorderWithoutPixels, IsRefusedAndTouchesNoFile) {
    const auto [width, height] = GetParam();
    const fs::path target = Folder / "kept.gif";
    std::ofstream(target) << "keep me";
    Recorder.BeginGifAnimation(width, height);
    Recorder.AddGifFrame(TBitmap(width, height), false, 1000);
    try {
        Recorder.SaveGifAnimation(target.string());
        FAIL() << "a picture without pixels was saved";
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), "The picture has no pixels to save");
    }
    EXPECT_EQ(FileContents(target), "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
    EXPECT_TRUE(Recorder.HasWorkingGif());
}

INSTANTIATE_TEST_SUITE_P(NoColumnsOrNoRows, GifRecorderWithoutPixels,
                         testing::Values(std::pair{0, 4}, std::pair{4, 0}, std::pair{0, 0}));

// The recording is written as it is encoded, and a failed write still says why.
TEST_F(GifRecorderTest, FailedWriteGivesTheSystemsReason) {
    RecordThreeFrames();
    try {
        Recorder.SaveGifAnimation("/dev/full");
        FAIL() << "a write to a full device succeeded";
    } catch (const EGIFCreateError& error) {
        EXPECT_STREQ(error.what(), "Cannot create file \"/dev/full\". No space left on device");
    }
    EXPECT_TRUE(Recorder.HasWorkingGif());
}

// What a recording wrote before frames were coded as they came: every frame
// kept as indices and coded only by the save.
std::string UncodedRecordingOf(const std::vector<TBitmap>& Pictures, bool Transparent) {
    TGIFImage image;
    image.SetScreenWidth(Pictures.front().Width());
    image.SetScreenHeight(Pictures.front().Height());
    for (const TBitmap& picture : Pictures) {
        const int index = image.AppendFrame(picture);
        TGIFSubImage& frame = *image.FrameList[std::size_t(index)];
        if (index == 0)
            frame.AppendExtension(std::make_unique<TGIFAppExtNSLoop>(frame));
        auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
        control->SetFrameDelay(100);
        if (Transparent) {
            control->SetTransparentFlag(true);
            control->SetTransparentIndex(TGifRecorder::BottomLeftIndex(frame));
        }
        frame.AppendExtension(std::move(control));
    }
    return StreamOf(image);
}

// Frames of different palettes and sizes, the later ones larger: the header
// depends on every frame, each frame's coding only on its own table.
TEST_F(GifRecorderTest, CodedFramesWriteTheBytesOfUncodedOnes) {
    const std::vector<TBitmap> pictures = {PanelLikePicture(2, 3, 4, 1), NoisePicture(40, 30, 2),
                                           SparsePanelPicture(6, 8, 5, 3),
                                           LastPixelChangingPicture(50, 40), TBitmap(3, 2)};
    for (const bool transparent : {false, true}) {
        Recorder.BeginGifAnimation(12, 8);
        for (const TBitmap& picture : pictures)
            Recorder.AddGifFrame(picture, transparent, TGifRecorder::FrameDelayMs);
        for (const auto& frame : Recorder.WorkingGif()->FrameList) {
            EXPECT_TRUE(frame->PixelIndices.empty());
            EXPECT_GT(frame->CodedSize(), 0u);
        }
        const fs::path target = Folder / "recording.gif";
        Recorder.SaveGifAnimation(target.string());
        EXPECT_EQ(FileContents(target), UncodedRecordingOf(pictures, transparent))
            << "transparent " << transparent;
    }
}

TEST_F(GifRecorderTest, FramesPastTheMemoryBudgetAreRefusedInWords) {
    RecordThreeFrames();
    const std::string threeFrames = StreamOf(const_cast<TGIFImage&>(*Recorder.WorkingGif()));
    Recorder.SetMemoryBudget(Recorder.RecordedBytes());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Recorder.AddGifFrame(PanelLikePicture(2, 4, 5, 9), false, 1000);
            FAIL() << "a frame past the budget was recorded";
        } catch (const GIFException& error) {
            EXPECT_STREQ(error.what(), "Not enough memory to record another frame; the 3 frames "
                                       "recorded so far are kept");
        }
    }
    EXPECT_EQ(Recorder.FrameCount(), 3);
    const fs::path target = Folder / "kept.gif";
    Recorder.SaveGifAnimation(target.string());
    EXPECT_EQ(FileContents(target), threeFrames);
}

TEST_F(GifRecorderTest, CancelledSaveKeepsTheRecordingAndTheOldFile) {
    RecordThreeFrames();
    const fs::path target = Folder / "animation.gif";
    std::ofstream(target) << "keep me";
    std::vector<std::pair<int, int>> told;
    EXPECT_THROW(Recorder.SaveGifAnimation(target.string(),
                                           [&](int FramesWritten, int FrameCount) {
                                               told.emplace_back(FramesWritten, FrameCount);
                                               return FramesWritten < 2;
                                           }),
                 EGifSaveCancelled);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    EXPECT_EQ(FileContents(target), "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
    EXPECT_EQ(Recorder.FrameCount(), 3);

    const std::string expected = StreamOf(const_cast<TGIFImage&>(*Recorder.WorkingGif()));
    told.clear();
    Recorder.SaveGifAnimation(target.string(), [&](int FramesWritten, int FrameCount) {
        told.emplace_back(FramesWritten, FrameCount);
        return true;
    });
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(FileContents(target), expected);
}

} // namespace
