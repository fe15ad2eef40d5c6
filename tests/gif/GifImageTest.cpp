#include "GIFException.h"
#include "TGIFAppExtNSLoop.h"
#include "TGIFGraphicControlExtension.h"
#include "TGIFImage.h"
#include "TestPictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const GIFException& error) {
        return error.what();
    }
    return "no error";
}

class GifImageTest : public testing::Test {
protected:
    GifImageTest() {
        Image.OnWarning = [this](TGIFImage&, int Severity, const std::string& Message) {
            EXPECT_EQ(Severity, 1);
            Warnings.push_back(Message);
        };
    }

    TGIFSubImage& Frame(int Index) { return *Image.FrameList[std::size_t(Index)]; }

    TGIFImage Image;
    std::vector<std::string> Warnings;
};

TEST_F(GifImageTest, FramesAreNumberedInOrderOfAdding) {
    EXPECT_EQ(Image.AppendFrame(PanelLikePicture(2, 2, 5)), 0);
    EXPECT_EQ(Image.AppendFrame(PanelLikePicture(2, 2, 5)), 1);
    EXPECT_EQ(Image.AppendFrame(PanelLikePicture(2, 2, 5)), 2);
    EXPECT_EQ(Image.FrameList.size(), 3u);
}

TEST_F(GifImageTest, FrameHoldsTheReducedPicture) {
    TBitmap picture(3, 2);
    picture.FillRect(0, 0, 3, 2, RgbOf(clWhite));
    picture.SetPixel(1, 0, RgbOf(clGreen));
    picture.SetPixel(0, 1, RgbOf(clBlack));
    Image.AppendFrame(picture);
    const TGIFSubImage& frame = Frame(0);
    EXPECT_EQ(frame.Width(), 3);
    EXPECT_EQ(frame.Height(), 2);
    EXPECT_EQ(frame.LocalColours.Count(), 256);
    EXPECT_THAT(frame.PixelIndices, ElementsAre(12, 2, 12, 0, 12, 12));
    EXPECT_EQ(frame.PixelIndexAt(1, 0), 2);
    EXPECT_EQ(frame.PixelIndexAt(0, 1), 0);
}

TEST_F(GifImageTest, PixelOutsideTheFrameIsRefused) {
    Image.AppendFrame(PanelLikePicture(1, 1, 4));
    for (const std::pair<int, int>& cell : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 4}})
        EXPECT_EQ(MessageOf([&] { Frame(0).PixelIndexAt(cell.first, cell.second); }),
                  "Invalid pixel coordinates")
            << cell.first << ", " << cell.second;
}

TEST_F(GifImageTest, EmptyPictureMakesAnEmptyFrame) {
    Image.AppendFrame(TBitmap(0, 5));
    EXPECT_TRUE(Frame(0).Empty());
    EXPECT_EQ(Frame(0).LocalColours.Count(), 0);
}

TEST_F(GifImageTest, LargerFramesGrowTheScreenWithWarnings) {
    Image.SetScreenWidth(4);
    Image.SetScreenHeight(4);
    Image.AppendFrame(TBitmap(6, 2));
    EXPECT_THAT(Warnings, ElementsAre("Image width too small for contained frames",
                                      "Image exceeds Logical Screen size"));
    Warnings.clear();
    Image.AppendFrame(TBitmap(2, 8));
    EXPECT_THAT(Warnings, ElementsAre("Image height too small for contained frames",
                                      "Image exceeds Logical Screen size"));
    Warnings.clear();
    Image.AppendFrame(TBitmap(3, 3));
    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(Image.ScreenWidth(), 6);
    EXPECT_EQ(Image.ScreenHeight(), 8);
    for (const auto& frame : Image.FrameList) {
        EXPECT_EQ(frame->Descriptor.Left, 0);
        EXPECT_EQ(frame->Descriptor.Top, 0);
    }
}

TEST_F(GifImageTest, ScreenOfSizeZeroGrowsSilently) {
    Image.AppendFrame(TBitmap(5, 7));
    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(Image.ScreenWidth(), 5);
    EXPECT_EQ(Image.ScreenHeight(), 7);
}

TEST_F(GifImageTest, ScreenCannotShrinkBelowAFrame) {
    Image.AppendFrame(TBitmap(5, 7));
    EXPECT_EQ(MessageOf([&] { Image.SetScreenWidth(4); }),
              "Image width too small for contained frames");
    EXPECT_EQ(MessageOf([&] { Image.SetScreenHeight(6); }),
              "Image height too small for contained frames");
    EXPECT_EQ(Image.ScreenWidth(), 5);
    EXPECT_EQ(Image.ScreenHeight(), 7);
    Image.SetScreenWidth(5);
    Image.SetScreenHeight(9);
    EXPECT_EQ(Image.ScreenHeight(), 9);
}

TEST_F(GifImageTest, PictureTooLargeForAGifIsRefused) {
    const std::string tooLarge =
        "Image too large for a GIF file: width and height must be at most 65535 pixels";
    EXPECT_EQ(MessageOf([&] { Image.AppendFrame(TBitmap(65536, 1)); }), tooLarge);
    EXPECT_EQ(MessageOf([&] { Image.AppendFrame(TBitmap(1, 65536)); }), tooLarge);
    EXPECT_TRUE(Image.FrameList.empty());
    EXPECT_EQ(MessageOf([&] { Image.SetScreenWidth(65536); }), tooLarge);
    EXPECT_EQ(MessageOf([&] { Image.SetScreenHeight(-1); }), tooLarge);
    Image.AppendFrame(TBitmap(65535, 1));
    EXPECT_EQ(Image.ScreenWidth(), 65535);
}

TEST_F(GifImageTest, TransparentIndexBeyondTheTableWarnsAndStoresZero) {
    Image.AppendFrame(PanelLikePicture(1, 1, 3));
    TGIFGraphicControlExtension control(Frame(0));
    control.SetTransparentIndex(255);
    EXPECT_EQ(control.ControlBlock.TransparentColorIndex, 255);
    Frame(0).LocalColours.Clear();
    for (int i = 0; i < 3; ++i)
        Frame(0).LocalColours.Add(TRgb{});
    control.SetTransparentIndex(3);
    EXPECT_EQ(control.ControlBlock.TransparentColorIndex, 0);
    EXPECT_THAT(Warnings, ElementsAre("Invalid color index"));
    control.SetTransparentIndex(2);
    EXPECT_EQ(control.ControlBlock.TransparentColorIndex, 2);
}

TEST_F(GifImageTest, TransparentFlagFollowsTheExtension) {
    Image.AppendFrame(PanelLikePicture(1, 1, 3));
    auto control = std::make_unique<TGIFGraphicControlExtension>(Frame(0));
    EXPECT_EQ(Frame(0).GraphicControlExtension(), control.get());
    control->SetTransparentFlag(true);
    EXPECT_TRUE(Frame(0).Transparent());
    EXPECT_EQ(control->ControlBlock.PackedFields, 0x01);
    control->SetTransparentFlag(false);
    EXPECT_FALSE(Frame(0).Transparent());
    control.reset();
    EXPECT_EQ(Frame(0).GraphicControlExtension(), nullptr);
}

TEST_F(GifImageTest, ColourTableHoldsAtMost256Entries) {
    TGIFColorMap table;
    for (int i = 0; i < 256; ++i)
        table.Add(TRgb{});
    EXPECT_EQ(MessageOf([&] { table.Add(TRgb{}); }), "Color table overflow");
    EXPECT_EQ(table.Count(), 256);
}

TEST(ColourBitsForTest, SmallestPowerOfTwoThatHoldsTheCount) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 1},   {3, 2},  {4, 2},
                                                    {5, 3}, {8, 3}, {129, 8}, {256, 8}};
    for (auto [count, bits] : cases)
        EXPECT_EQ(ColourBitsFor(count), bits) << count;
}

TEST_F(GifImageTest, CopyIsFrameForFrameTheSame) {
    Image.SetScreenWidth(10);
    Image.SetScreenHeight(10);
    Image.AppendFrame(PanelLikePicture(2, 2, 5, 1));
    Image.AppendFrame(TBitmap(0, 0));
    Image.AppendFrame(PanelLikePicture(1, 3, 4, 2));
    for (int i : {0, 1, 2}) {
        auto control = std::make_unique<TGIFGraphicControlExtension>(Frame(i));
        control->SetFrameDelay(std::uint16_t(10 + i));
        Frame(i).AppendExtension(std::move(control));
    }
    auto loop = std::make_unique<TGIFAppExtNSLoop>(Frame(0));
    loop->LoopCount = 3;
    Frame(0).AppendExtension(std::move(loop));
    Frame(2).GraphicControlExtension()->SetTransparentFlag(true);
    Image.ScreenHeader.ScreenDescriptor.ScreenWidth = 1; // a screen too small is grown by the copy

    TGIFImage copy;
    copy.CopyFrom(Image);

    ASSERT_EQ(copy.FrameList.size(), 3u);
    EXPECT_EQ(copy.ScreenWidth(), 12);
    EXPECT_EQ(copy.ScreenHeight(), 10);
    for (int i : {0, 2}) {
        const TGIFSubImage& original = Frame(i);
        const TGIFSubImage& copied = *copy.FrameList[std::size_t(i)];
        EXPECT_EQ(copied.Descriptor, original.Descriptor);
        EXPECT_EQ(copied.LocalColours, original.LocalColours);
        EXPECT_EQ(copied.PixelIndices, original.PixelIndices);
        EXPECT_EQ(copied.ExtensionList.size(), original.ExtensionList.size());
        EXPECT_NE(copied.GraphicControlExtension(), nullptr);
        EXPECT_EQ(copied.GraphicControlExtension()->ControlBlock,
                  original.GraphicControlExtension()->ControlBlock);
    }
    EXPECT_TRUE(copy.FrameList[2]->Transparent());
    EXPECT_TRUE(copy.FrameList[1]->Empty());
    EXPECT_TRUE(copy.FrameList[1]->ExtensionList.empty());
    const auto* copiedLoop =
        dynamic_cast<const TGIFAppExtNSLoop*>(copy.FrameList[0]->ExtensionList[1].get());
    ASSERT_NE(copiedLoop, nullptr);
    EXPECT_EQ(copiedLoop->LoopCount, 3);

    Image.ScreenHeader.ScreenDescriptor.ScreenWidth = 12;
    Image.FrameList[1]->ExtensionList.clear();
    EXPECT_EQ(StreamOf(copy), StreamOf(Image));
}

} // namespace
