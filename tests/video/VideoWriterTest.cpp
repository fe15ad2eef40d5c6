/*
 * Runs TVideoWriter through whole videos, refused settings and abandoned writes. Game of Life
 * pictures or small hand-made bitmaps go in through AddFrame, Finish makes the file, and
 * DecodeVideo hands back RGB frames to compare with what was put in. Two parameterised suites take
 * their rows from tables of formats and of refusals, so a new case is a new row with a name of its
 * own. A successful video needs one order of calls: construct, AddFrame, Finish, and only then
 * read the file.
 */
#include "TVideoWriter.h"

#include "EFileReplaceError.h"
#include "EVideoError.h"
#include "FfmpegTools.h"
#include "TBitmap.h"
#include "TGameOfLife.h"
#include "TMatrixPanel.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

// A Game of Life soup of 27 × 21 cells at 3 pixels a cell: a busy picture of
// sharp edges, 81 × 63 pixels, whose odd sizes need padding for yuv420p.
std::vector<TBitmap> SoupPictures(int Count) {
    TGameOfLife model;
    model.SetRows(21);
    model.SetColumns(27);
    model.SetPixelSize(3);
    std::string cells(21 * 27, '0');
    // The fixed seed gives the same soup in each run. The unsigned arithmetic wraps at 32 bits by
    // definition, and the digit comes from the upper half because the low bits of such a generator
    // repeat after short periods. About one cell in three is set.
    std::uint32_t state = 12345;
    for (char& cell : cells) {
        state = state * 1103515245u + 12345u;
        cell = (state >> 16) % 3 == 0 ? '1' : '0';
    }
    model.SetPixelsMatrix(cells);
    TMatrixPanel panel;
    // The panel is given a pointer to the model, which is declared first and so outlives it.
    panel.SetManager(&model);
    // The starting position is the first picture, so 8 pictures take 7 moves.
    std::vector<TBitmap> pictures{panel.Picture()};
    while (int(pictures.size()) < Count) {
        model.DoMove();
        pictures.push_back(panel.Picture());
    }
    return pictures;
}

// Width and Height are those of the decoded video, not of the picture: yuv420p halves the colour
// planes in both directions, so 81 × 63 is padded to 82 × 64, while gbrp keeps the odd size.
struct TFormatCase {
    const char* FileName;
    bool Lossless;
    const char* PixelFormat;
    int Width;
    int Height;
};

// GoogleTest finds this overload through the namespace of the type and prints the file name in
// place of the raw bytes.
void PrintTo(const TFormatCase& Case, std::ostream* Output) {
    *Output << Case.FileName;
}

class VideoFormats : public testing::TestWithParam<TFormatCase> {};

// Every frame, the first one too, is read back by ffmpeg: a lossless video
// equal to the pictures pixel for pixel, a lossy one at least 30 dB from
// them.
TEST_P(VideoFormats, HoldEveryPictureAsAFrame) {
    const TFormatCase& format = GetParam();
    const std::vector<TBitmap> pictures = SoupPictures(8);
    TTemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / format.FileName;
    TVideoWriter writer(file.string(), TVideoSettings{25, format.Lossless, 1});
    for (const TBitmap& picture : pictures)
        writer.AddFrame(picture);
    EXPECT_EQ(writer.FrameCount(), 8);
    // The target must not appear before Finish, even with every picture added.
    EXPECT_FALSE(std::filesystem::exists(file));
    writer.Finish();
    EXPECT_EQ(ProbeFrameCount(file), 8);
    const TDecodedVideo video = DecodeVideo(file);
    EXPECT_EQ(video.PixelFormat, format.PixelFormat);
    EXPECT_EQ(video.Width, format.Width);
    EXPECT_EQ(video.Height, format.Height);
    // A fatal check, since the loop below indexes Frames by the number of the picture.
    ASSERT_EQ(video.Frames.size(), pictures.size());
    for (std::size_t frame = 0; frame < pictures.size(); ++frame) {
        const TBitmap& picture = pictures[frame];
        // Only the picture's own 81 × 63 box is compared, so the padding of a lossy video does not
        // count. The decoded rows are still stepped at the video's width, 82 pixels there.
        const double psnr = Psnr(video.Frames[frame], video.Width, picture.ScanLine(0),
                                 picture.Stride(), picture.Width(), picture.Height());
        if (format.Lossless)
            EXPECT_TRUE(std::isinf(psnr)) << "frame " << frame << ": " << psnr << " dB";
        else
            EXPECT_GE(psnr, 30.0) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoFormats,
                         testing::Values(TFormatCase{"Soup.mp4", false, "yuv420p", 82, 64},
                                         TFormatCase{"Soup.webm", false, "yuv420p", 82, 64},
                                         TFormatCase{"Soup.mkv", false, "yuv420p", 82, 64},
                                         TFormatCase{"Soup.MP4", true, "gbrp", 81, 63},
                                         TFormatCase{"Soup.mkv", true, "gbrp", 81, 63}),
                         [](const testing::TestParamInfo<TFormatCase>& Info) {
                             std::string name = Info.param.FileName;
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite: the two rows of Soup.mkv become Soup_mkv
                             // and Soup_mkv_Lossless.
                             name[name.find('.')] = '_';
                             return name + (Info.param.Lossless ? "_Lossless" : "");
                         });

// Each pixel becomes a square of Scale × Scale; a smaller picture later sits
// at the top left of a black frame.
TEST(VideoWriter, EnlargesPicturesAndKeepsTheFirstSize) {
    TBitmap first(3, 2);
    first.FillRect(0, 0, 3, 2, TRgb{10, 20, 30});
    // The odd pixel gives away a picture that is upside down or shifted: at scale 4 it must fill
    // columns 4 to 7 of rows 4 to 7.
    first.SetPixel(1, 1, TRgb{200, 100, 50});
    TBitmap smaller(2, 1);
    const TRgb white{250, 250, 250};
    const TRgb black{0, 0, 0};
    smaller.FillRect(0, 0, 2, 1, white);
    TTemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "Scaled.mkv";
    TVideoWriter writer(file.string(), TVideoSettings{10, true, 4});
    writer.AddFrame(first);
    writer.AddFrame(smaller);
    writer.Finish();
    const TDecodedVideo video = DecodeVideo(file);
    // These checks are fatal because the lambda below reads frames 0 and 1 with a fixed row of 12
    // pixels.
    ASSERT_EQ(video.Frames.size(), 2u);
    ASSERT_EQ(video.Width, 12);
    ASSERT_EQ(video.Height, 8);
    const auto pixel = [&](std::size_t Frame, int X, int Y) {
        // Three bytes a pixel: column 5 of row 6 starts at byte (6 × 12 + 5) × 3 = 231.
        const std::uint8_t* bytes = video.Frames[Frame].data() + std::size_t(Y * 12 + X) * 3;
        return TRgb{bytes[0], bytes[1], bytes[2]};
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // Integer division leads back to the source pixel: column 5 of row 6 comes from pixel
            // (1, 1).
            EXPECT_EQ(pixel(0, x, y), first.Pixel(x / 4, y / 4)) << x << ", " << y;
            // The 2 × 1 picture covers 8 × 4 pixels. Neither colour of the first picture is black,
            // so remains of it around the smaller one would fail here.
            const TRgb expected = x < 8 && y < 4 ? white : black;
            EXPECT_EQ(pixel(1, x, y), expected) << x << ", " << y;
        }
}

struct TRefusalCase {
    const char* Name;
    const char* FileName;
    TVideoSettings Settings;
    const char* Message;
};

void PrintTo(const TRefusalCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class VideoRefusals : public testing::TestWithParam<TRefusalCase> {};

TEST_P(VideoRefusals, SayWhyBeforeAnyFrame) {
    try {
        // The constructor itself must throw. An exception of another type passes the handler below
        // and GoogleTest reports it as a failure.
        TVideoWriter writer(GetParam().FileName, GetParam().Settings);
        ADD_FAILURE() << "no error";
    } catch (const EVideoError& error) {
        EXPECT_STREQ(error.what(), GetParam().Message);
    }
}

// Each row breaks a single rule, so the expected message does not depend on the order of the
// writer's checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoRefusals,
    testing::Values(
        TRefusalCase{"UnknownExtension", "a.avi", {}, VideoMessages::UnknownExtension},
        TRefusalCase{"NoExtension", "video", {}, VideoMessages::UnknownExtension},
        TRefusalCase{"LosslessWebm", "a.webm", {10, true, 1}, VideoMessages::LosslessWebm},
        TRefusalCase{"NoFrameRate", "a.mp4", {0, false, 1}, VideoMessages::FrameRateOutOfRange},
        TRefusalCase{
            "FrameRateTooHigh", "a.mp4", {121, false, 1}, VideoMessages::FrameRateOutOfRange},
        TRefusalCase{"NoScale", "a.mp4", {10, false, 0}, VideoMessages::ScaleOutOfRange},
        TRefusalCase{"ScaleTooLarge", "a.mkv", {10, false, 17}, VideoMessages::ScaleOutOfRange}),
    [](const testing::TestParamInfo<TRefusalCase>& Info) { return std::string(Info.param.Name); });

// The file is written whole or not at all: a video with no frames, one
// dropped before it was finished and one whose folder is missing leave
// every file as it was.
TEST(VideoWriter, WritesTheFileWholeOrNotAtAll) {
    TTemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "Kept.mp4";
    folder.WriteFile("Kept.mp4", "old");
    const std::vector<TBitmap> pictures = SoupPictures(2);
    {
        // The block ends both writers before the folder is examined, so whatever their destructors
        // do is examined too.
        TVideoWriter empty(file.string(), {});
        try {
            empty.Finish();
            ADD_FAILURE() << "no error";
        } catch (const EVideoError& error) {
            EXPECT_STREQ(error.what(), VideoMessages::NoFrames);
        }
        TVideoWriter dropped(file.string(), {});
        dropped.AddFrame(pictures[0]);
        // A bitmap without pixels is refused, and the writer then goes out of scope with one good
        // frame and no Finish.
        EXPECT_THROW(dropped.AddFrame(TBitmap()), EVideoError);
    }
    // A missing folder is no error for the constructor or AddFrame; it shows only when Finish puts
    // the file in place.
    TVideoWriter missingFolder((folder.Path() / "no" / "Video.mp4").string(), {});
    missingFolder.AddFrame(pictures[1]);
    EXPECT_THROW(missingFolder.Finish(), EFileReplaceError);
    std::ifstream kept(file);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "old");
    // One entry means that Kept.mp4 is alone: no temporary file stays behind and the missing
    // folder was not created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
