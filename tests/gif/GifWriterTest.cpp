#include "GIFException.h"
#include "GifRecorder.h"
#include "TGIFGraphicControlExtension.h"
#include "TGIFImage.h"
#include "TGIFStream.h"
#include "TLZWEncoder.h"
#include "TestPictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

using testing::ElementsAreArray;

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes Encoded(const TBytes& Pixels, int ColourCount) {
    std::ostringstream out;
    TGIFStream stream(out);
    TLZWEncoder(stream).EncodePixels(Pixels.data(), Pixels.size(), ColourCount,
                                     ColourBitsFor(ColourCount));
    return BytesOf(out.str());
}

TGIFSubImage& AddFrame(TGIFImage& Image, int Width, int Height, int ColourCount, TBytes Indices) {
    auto frame = std::make_unique<TGIFSubImage>(&Image);
    frame->Descriptor.Width = std::uint16_t(Width);
    frame->Descriptor.Height = std::uint16_t(Height);
    for (int i = 0; i < ColourCount; ++i)
        frame->LocalColours.Add(TRgb{std::uint8_t(i), std::uint8_t(2 * i), std::uint8_t(3 * i)});
    frame->PixelIndices.assign(Indices.begin(), Indices.end());
    Image.FrameList.push_back(std::move(frame));
    return *Image.FrameList.back();
}

TBytes Concatenated(std::initializer_list<TBytes> Parts) {
    TBytes all;
    for (const TBytes& part : Parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TBytes Text(const char* Characters) {
    return TBytes(Characters, Characters + strlen(Characters));
}

struct TImageDataCase {
    const char* Name;
    TBytes Pixels;
    int ColourCount;
    TBytes Expected;
};

void PrintTo(const TImageDataCase& Case, std::ostream* Stream) {
    *Stream << Case.Name;
}

class ImageDataTest : public testing::TestWithParam<TImageDataCase> {};

TEST_P(ImageDataTest, CodesAsExpected) {
    EXPECT_THAT(Encoded(GetParam().Pixels, GetParam().ColourCount),
                ElementsAreArray(GetParam().Expected));
}

// A frame painted a row at a time is coded in parts: empty ones, single
// pixels and longer runs give the data of the whole.
TEST_P(ImageDataTest, CodesAlikeInParts) {
    const TBytes& pixels = GetParam().Pixels;
    std::ostringstream out;
    TGIFStream stream(out);
    TLZWEncoder encoder(stream);
    encoder.Begin(GetParam().ColourCount, ColourBitsFor(GetParam().ColourCount));
    for (std::size_t first = 0, part = 0; first <= pixels.size(); first += part, ++part)
        encoder.EncodeMore(pixels.data() + first, std::min(part, pixels.size() - first));
    encoder.Finish();
    EXPECT_THAT(BytesOf(out.str()), ElementsAreArray(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Golden, ImageDataTest,
    testing::Values(
        // Codes 256, 10, 257 at 9 bits.
        TImageDataCase{"OnePixel", {10}, 256, {0x08, 0x04, 0x00, 0x15, 0x04, 0x04, 0x00}},
        // Codes 256, 0, 258, 0, 257.
        TImageDataCase{"FourEqualPixels",
                       {0, 0, 0, 0},
                       256,
                       {0x08, 0x06, 0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0x00}},
        // Two colours still use code size 2: codes 4, 1, 5 at 3 bits.
        TImageDataCase{"TwoColourTable", {1}, 2, {0x02, 0x02, 0x4C, 0x01, 0x00}},
        // No pixels: only the end code, at the first width.
        TImageDataCase{"NoPixels", {}, 256, {0x08, 0x02, 0x01, 0x01, 0x00}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ImageDataTest, DataOfExactly255BytesIsOneFullSubBlock) {
    // 224 pixels without a repeated pair give 226 codes of 9 bits: 255 bytes.
    TBytes pixels(224);
    std::iota(pixels.begin(), pixels.end(), 0);
    const TBytes data = Encoded(pixels, 256);
    ASSERT_EQ(data.size(), 1u + 1u + 255u + 1u);
    EXPECT_EQ(data[1], 255);
    EXPECT_EQ(data.back(), 0);
}

TEST(ImageDataTest, LongDataIsCutIntoFullSubBlocks) {
    const TBitmap noise = NoisePicture(64, 64);
    TBytes pixels(noise.Bytes().begin(), noise.Bytes().begin() + 4096);
    const TBytes data = Encoded(pixels, 256);
    std::size_t position = 1;
    while (data[position] == 255)
        position += 256;
    ASSERT_GT(data[position], 0);
    EXPECT_EQ(position + data[position] + 2, data.size());
}

TEST(ImageDataTest, IndexBeyondTheTableIsRefused) {
    EXPECT_THROW(
        {
            try {
                Encoded({0, 1, 2, 3}, 3);
            } catch (const GIFException& error) {
                EXPECT_STREQ(error.what(), "Color not in color table");
                throw;
            }
        },
        GIFException);
}

// The still the window saves of a picture of one black pixel.
TEST(GifStreamTest, StillOfOneBlackPixelIsWrittenByteForByte) {
    TGifRecorder recorder;
    recorder.BeginGifAnimation(1, 1);
    TBitmap picture(1, 1);
    recorder.AddGifFrame(picture, false, 1000);
    const auto image = recorder.EndGifAnimation();

    const TBytes staticColours = {0,   0,   0,   128, 0,   0,   0,   128, 0,   128, 128, 0,
                                  0,   0,   128, 128, 0,   128, 0,   128, 128, 192, 192, 192,
                                  192, 220, 192, 166, 202, 240, 255, 251, 240, 160, 160, 164,
                                  128, 128, 128, 255, 0,   0,   0,   255, 0,   255, 255, 0,
                                  0,   0,   255, 255, 0,   255, 0,   255, 255, 255, 255, 255};
    TBytes table(staticColours.begin(), staticColours.begin() + 30);
    table.resize(246 * 3, 0); // the picture's black at 10, then unused black entries
    table.insert(table.end(), staticColours.begin() + 30, staticColours.end());

    const TBytes expected = Concatenated({
        Text("GIF89a"),
        {0x01, 0x00, 0x01, 0x00, 0x77, 0x00, 0x00},
        {0x21, 0xFF, 0x0B},
        Text("NETSCAPE2.0"),
        {0x03, 0x01, 0x00, 0x00, 0x00},
        {0x21, 0xF9, 0x04, 0x00, 0x64, 0x00, 0x00, 0x00},
        {0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x87},
        table,
        {0x08, 0x04, 0x00, 0x01, 0x04, 0x04, 0x00},
        {0x3B},
    });
    EXPECT_THAT(BytesOf(StreamOf(*image)), ElementsAreArray(expected));
}

TEST(GifStreamTest, ImageWithoutExtensionsIsGif87a) {
    TGIFImage image;
    AddFrame(image, 1, 1, 3, {2});
    image.SetScreenWidth(1);
    image.SetScreenHeight(1);
    const TBytes expected = Concatenated({
        Text("GIF87a"),
        {0x01, 0x00, 0x01, 0x00, 0x11, 0x00, 0x00},
        // Three entries padded with a black fourth; size bits 1.
        {0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x81},
        {0, 0, 0, 1, 2, 3, 2, 4, 6, 0, 0, 0},
        // Codes 4, 2, 5 at 3 bits.
        {0x02, 0x02, 0x54, 0x01, 0x00},
        {0x3B},
    });
    EXPECT_THAT(BytesOf(StreamOf(image)), ElementsAreArray(expected));
}

TEST(GifStreamTest, OneColourTableIsWrittenWithTwoEntries) {
    TGIFImage image;
    AddFrame(image, 2, 1, 1, {0, 0});
    const TBytes stream = BytesOf(StreamOf(image));
    EXPECT_EQ(stream[10], 0x00);
    const TBytes descriptorAndTable(stream.begin() + 13, stream.begin() + 13 + 10 + 6);
    EXPECT_THAT(descriptorAndTable,
                ElementsAreArray(TBytes{0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stream[13 + 10 + 6], 0x02);
}

TEST(GifStreamTest, ImageWithoutFramesIsRefused) {
    TGIFImage image;
    try {
        StreamOf(image);
        FAIL() << "an image without frames was written";
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), "Unsupported GIF version");
    }
}

TEST(GifStreamTest, EmptyFrameWritesOnlyItsExtensions) {
    TGIFImage image;
    TGIFSubImage& frame = AddFrame(image, 0, 0, 0, {});
    auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
    control->SetFrameDelay(7);
    frame.AppendExtension(std::move(control));
    const TBytes expected = Concatenated({
        Text("GIF89a"),
        {0x00, 0x00, 0x00, 0x00, 0x77, 0x00, 0x00},
        {0x21, 0xF9, 0x04, 0x00, 0x07, 0x00, 0x00, 0x00},
        {0x3B},
    });
    EXPECT_THAT(BytesOf(StreamOf(image)), ElementsAreArray(expected));
}

TEST(GifStreamTest, FailingStreamStopsTheSave) {
    TGIFImage image;
    AddFrame(image, 1, 1, 2, {0});
    std::ostringstream stream;
    stream.setstate(std::ios_base::badbit);
    EXPECT_THROW(image.SaveToStream(stream), std::ios_base::failure);
}

} // namespace
