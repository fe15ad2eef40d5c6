#include "GifDecoder.h"
#include "ModelFile.h"
#include "TCliProcess.h"
#include "TGameOfLife.h"
#include "TMatrixPanel.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const std::filesystem::path RepositoryRoot = REPOSITORY_ROOT;
const std::filesystem::path GliderGun = RepositoryRoot / "GameOfLife/GliderGun.gl";

class CliGif : public testing::Test {
protected:
    TCliProcess Run(const std::vector<std::string>& Arguments) {
        return TCliProcess::Run(Arguments, FFolder.Path());
    }
    TDecodedGif Decoded(const std::string& FileName) {
        return DecodeGif(ReadFileBytes(FFolder.Path() / FileName));
    }

    TTemporaryFolder FFolder;
};

// The panel pictures of the glider gun: after loading, then after each move.
std::vector<TBitmap> GliderGunPictures(int Moves) {
    TGameOfLife Model;
    LoadModelFile(Model, GliderGun.string());
    Model.SetFirstMatrix(Model.PixelsMatrix());
    TMatrixPanel Panel;
    Panel.SetManager(&Model);
    std::vector<TBitmap> Pictures = {Panel.Picture()};
    for (int Move = 0; Move < Moves; ++Move) {
        Model.DoMove();
        Pictures.push_back(Panel.Picture());
    }
    return Pictures;
}

void ExpectPicture(const TDecodedFrame& Frame, const TBitmap& Picture) {
    ASSERT_EQ(Frame.Width, Picture.Width());
    ASSERT_EQ(Frame.Height, Picture.Height());
    for (int Y = 0; Y < Picture.Height(); ++Y)
        for (int X = 0; X < Picture.Width(); ++X)
            ASSERT_EQ(Frame.Pixel(X, Y), Picture.Pixel(X, Y)) << "at " << X << ", " << Y;
}

// What ImageMagick's identify reports for each frame: its delay in hundredths.
std::string IdentifiedDelays(const std::filesystem::path& File) {
    const std::string Command = "identify -format '%T ' '" + File.string() + "' 2>/dev/null";
    FILE* Pipe = popen(Command.c_str(), "r");
    std::string Text;
    char Buffer[256];
    while (Pipe && fgets(Buffer, sizeof Buffer, Pipe))
        Text += Buffer;
    if (Pipe)
        pclose(Pipe);
    return Text;
}

} // namespace

TEST_F(CliGif, AnimationHasTheLoadedPictureAndOneFramePerRedraw) {
    const TCliProcess Process = Run({GliderGun.string(), "--moves", "20", "--gif", "out.gif"});
    ASSERT_EQ(Process.Status, 0) << Process.Errors;
    const TDecodedGif Gif = Decoded("out.gif");
    const std::vector<TBitmap> Pictures = GliderGunPictures(20);
    ASSERT_EQ(Gif.Frames.size(), 21u);
    EXPECT_TRUE(Gif.Loops);
    EXPECT_EQ(Gif.ScreenWidth, Pictures.front().Width());
    EXPECT_EQ(Gif.ScreenHeight, Pictures.front().Height());
    for (std::size_t Frame = 0; Frame < Pictures.size(); ++Frame) {
        EXPECT_EQ(Gif.Frames[Frame].DelayTime, 100);
        ExpectPicture(Gif.Frames[Frame], Pictures[Frame]);
    }
}

TEST_F(CliGif, ImageMagickSeesTwentyOneFramesOfOneSecond) {
    ASSERT_EQ(Run({GliderGun.string(), "--moves", "20", "--gif", "out.gif"}).Status, 0);
    std::string Expected;
    for (int Frame = 0; Frame < 21; ++Frame)
        Expected += "100 ";
    EXPECT_EQ(IdentifiedDelays(FFolder.Path() / "out.gif"), Expected);
}

TEST_F(CliGif, StillShowsThePictureAfterTheMoves) {
    const TCliProcess Process = Run({GliderGun.string(), "--moves", "3", "--still", "still.gif"});
    ASSERT_EQ(Process.Status, 0) << Process.Errors;
    const TDecodedGif Gif = Decoded("still.gif");
    ASSERT_EQ(Gif.Frames.size(), 1u);
    EXPECT_TRUE(Gif.Loops);
    EXPECT_EQ(Gif.Frames[0].DelayTime, 100);
    ExpectPicture(Gif.Frames[0], GliderGunPictures(3).back());
}

TEST_F(CliGif, EvolutionMoveAddsTwoFrames) {
    const TCliProcess Process = Run(
        {(RepositoryRoot / "Evolution/OpenField.evo").string(), "--moves", "3", "--gif", "e.gif"});
    ASSERT_EQ(Process.Status, 0) << Process.Errors;
    EXPECT_EQ(Decoded("e.gif").Frames.size(), 7u);
}

TEST_F(CliGif, GifAndStillCannotBeCombined) {
    const TCliProcess Process = Run({GliderGun.string(), "--gif", "a.gif", "--still", "b.gif"});
    EXPECT_EQ(Process.Status, 2);
    EXPECT_FALSE(std::filesystem::exists(FFolder.Path() / "a.gif"));
    EXPECT_EQ(Run({GliderGun.string(), "--still"}).Status, 2);
}

TEST_F(CliGif, FileThatCannotBeCreatedIsReported) {
    const TCliProcess Process = Run({GliderGun.string(), "--gif", "missing/out.gif"});
    EXPECT_EQ(Process.Status, 1);
    EXPECT_EQ(Process.Errors, "Cannot create file \"" +
                                  (FFolder.Path() / "missing/out.gif").string() +
                                  "\". No such file or directory\n");
}

TEST_F(CliGif, PictureWithoutPixelsIsRefusedAndTheOldFileKept) {
    FFolder.WriteFile("Empty.tsn", "object TTesserine\r\n  Columns = 0\r\nend\r\n");
    FFolder.WriteFile("kept.gif", "the old picture");
    for (const char* option : {"--gif", "--still"}) {
        const TCliProcess process = Run({"Empty.tsn", option, "kept.gif"});
        EXPECT_EQ(process.Status, 1) << option;
        EXPECT_EQ(process.Errors, "The picture has no pixels to save\n") << option;
        EXPECT_EQ(ReadFileBytes(FFolder.Path() / "kept.gif"), "the old picture") << option;
    }
}
