#include "ColourReduction.h"
#include "GifDecoder.h"
#include "GifRecorder.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Compares every pixel of a decoded frame with the picture it was made from.
void ExpectSamePixels(const TDecodedFrame& Frame, const TBitmap& Picture) {
    ASSERT_EQ(Frame.Width, Picture.Width());
    ASSERT_EQ(Frame.Height, Picture.Height());
    EXPECT_EQ(Frame.Left, 0);
    EXPECT_EQ(Frame.Top, 0);
    for (int y = 0; y < Picture.Height(); ++y)
        for (int x = 0; x < Picture.Width(); ++x)
            ASSERT_EQ(Frame.Pixel(x, y), Picture.Pixel(x, y)) << "at " << x << ", " << y;
}

TDecodedGif Recorded(const std::vector<TBitmap>& Pictures) {
    TGifRecorder recorder;
    recorder.BeginGifAnimation(Pictures.front().Width(), Pictures.front().Height());
    for (const TBitmap& picture : Pictures)
        recorder.AddGifFrame(picture, false, TGifRecorder::FrameDelayMs);
    return DecodeGif(StreamOf(*recorder.EndGifAnimation()));
}

// 236 colours scattered at random: every colour gets an entry, while the
// indices vary enough to fill the dictionary again and again.
TBitmap ManyColourPicture(int Width, int Height) {
    std::array<TRgb, 236> colours;
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = TRgb{std::uint8_t(i * 37), std::uint8_t(i * 11 + 5), std::uint8_t(255 - i)};
    const TBitmap noise = NoisePicture(Width, Height, 7);
    TBitmap picture(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.SetPixel(x, y, colours[noise.Pixel(x, y).Green % colours.size()]);
    return picture;
}

struct TStillCase {
    const char* Name;
    TBitmap Picture;
};

void PrintTo(const TStillCase& Case, std::ostream* Stream) {
    *Stream << Case.Name;
}

class StillRoundTripTest : public testing::TestWithParam<TStillCase> {};

TEST_P(StillRoundTripTest, DecoderSeesEveryPixel) {
    const TDecodedGif gif = Recorded({GetParam().Picture});
    ASSERT_EQ(gif.Frames.size(), 1u);
    EXPECT_EQ(gif.ScreenWidth, GetParam().Picture.Width());
    EXPECT_EQ(gif.ScreenHeight, GetParam().Picture.Height());
    EXPECT_TRUE(gif.Loops);
    EXPECT_EQ(gif.Frames[0].DelayTime, 100);
    ExpectSamePixels(gif.Frames[0], GetParam().Picture);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, StillRoundTripTest,
    testing::Values(TStillCase{"OnePixel", PanelLikePicture(1, 1, 1)},
                    TStillCase{"DefaultGrid", PanelLikePicture(49, 49, 10)},
                    TStillCase{"SmallCells", PanelLikePicture(61, 83, 3)},
                    TStillCase{"OneRow", PanelLikePicture(1, 300, 4)},
                    TStillCase{"MostlyEmptyGrid", SparsePanelPicture(49, 49, 10)},
                    TStillCase{"LargeGrid", SparsePanelPicture(128, 256, 8)},
                    TStillCase{"LongFrameOfVariedPixels", ManyColourPicture(311, 257)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(AnimationRoundTripTest, EveryFrameComesBackInOrder) {
    std::vector<TBitmap> pictures;
    for (std::uint32_t seed = 1; seed <= 6; ++seed)
        pictures.push_back(PanelLikePicture(30, 20, 6, seed));
    const TDecodedGif gif = Recorded(pictures);
    EXPECT_TRUE(gif.Loops);
    ASSERT_EQ(gif.Frames.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(gif.Frames[i].DelayTime, 100);
        ExpectSamePixels(gif.Frames[i], pictures[i]);
    }
}

TEST(AnimationRoundTripTest, GrowingPictureWidensTheScreen) {
    const std::vector<TBitmap> pictures = {PanelLikePicture(3, 3, 10), PanelLikePicture(4, 5, 10),
                                           PanelLikePicture(2, 2, 10)};
    const TDecodedGif gif = Recorded(pictures);
    EXPECT_EQ(gif.ScreenWidth, 50);
    EXPECT_EQ(gif.ScreenHeight, 40);
    ASSERT_EQ(gif.Frames.size(), 3u);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        ExpectSamePixels(gif.Frames[i], pictures[i]);
}

TEST(DitheredRoundTripTest, DecoderSeesTheStoredIndices) {
    const TBitmap picture = NoisePicture(200, 150);
    TGifRecorder recorder;
    recorder.BeginGifAnimation(picture.Width(), picture.Height());
    recorder.AddGifFrame(picture, false, 1000);
    const TDecodedGif gif = DecodeGif(StreamOf(*recorder.EndGifAnimation()));
    // The recorder keeps its frames coded; the colour reduction gives the
    // same indices again.
    const TIndexedBitmap reduced = ReduceToPalette(
        picture, TReductionMethod::OctreeWithSystemColours, TDitherMethod::FloydSteinberg);
    ASSERT_EQ(gif.Frames.size(), 1u);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            ASSERT_EQ(gif.Frames[0].Pixel(x, y),
                      reduced.Palette[reduced.Indices[std::size_t(y * picture.Width() + x)]]);
}

} // namespace
