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

// The pixels of a PNG file as ImageMagick decodes them: RGB, eight bits each.
std::string DecodedByImageMagick(const std::filesystem::path& File) {
    const std::string command = "convert '" + File.string() + "' -depth 8 rgb:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string bytes;
    char buffer[65536];
    for (std::size_t read = 0; pipe && (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        bytes.append(buffer, read);
    if (pipe)
        pclose(pipe);
    return bytes;
}

std::string PixelBytes(const TBitmap& Picture) {
    std::string bytes;
    for (int y = 0; y < Picture.Height(); ++y)
        bytes.append(reinterpret_cast<const char*>(Picture.ScanLine(y)),
                     std::size_t(Picture.Width()) * 3);
    return bytes;
}

TEST(CliPicture, PngHoldsThePictureAfterTheMovesAndCsvThePopulation) {
    TTemporaryFolder folder;
    const TCliProcess process = TCliProcess::Run(
        {GliderGun.string(), "--moves", "30", "--png", "gun.png", "--csv", "gun.csv"},
        folder.Path());
    ASSERT_EQ(process.Status, 0) << process.Errors;

    TGameOfLife model;
    LoadModelFile(model, GliderGun.string());
    model.SetFirstMatrix(model.PixelsMatrix());
    std::string csv = "Move,Active Pixels\n0," + std::to_string(model.ActivePixelsCount()) + "\n";
    for (int move = 1; move <= 30; ++move) {
        model.DoMove();
        csv += std::to_string(move) + "," + std::to_string(model.ActivePixelsCount()) + "\n";
    }
    TMatrixPanel panel;
    panel.SetManager(&model);
    EXPECT_EQ(DecodedByImageMagick(folder.Path() / "gun.png"), PixelBytes(panel.Picture()));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "gun.csv"), csv);
}

TEST(CliPicture, PictureWithoutPixelsIsRefused) {
    TTemporaryFolder folder;
    folder.WriteFile("Empty.gl", "object TGameOfLife\r\n  Rows = 0\r\nend\r\n");
    const TCliProcess process = TCliProcess::Run({"Empty.gl", "--png", "empty.png"}, folder.Path());
    EXPECT_EQ(process.Status, 1);
    EXPECT_EQ(process.Errors, "The picture has no pixels to save\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "empty.png"));
}

// Said before the moves: no statistics line is printed and no move is made.
TEST(CliPicture, PictureOverTheLimitIsRefusedBeforeAnyMove) {
    TTemporaryFolder folder;
    folder.WriteFile("Large.gl",
                     "object TGameOfLife\r\n  PixelSize = 12\r\n  Rows = 4096\r\n  Columns = "
                     "4096\r\nend\r\n");
    for (const char* option : {"--gif", "--still", "--png"}) {
        const TCliProcess process = TCliProcess::Run(
            {"Large.gl", "--stats", "--moves", "1", option, "large"}, folder.Path());
        EXPECT_EQ(process.Status, 1) << option;
        EXPECT_EQ(process.Output, "") << option;
        EXPECT_EQ(process.Errors, "The picture would be 49152 \u00d7 49152 pixels; the limit is "
                                  "67108864 pixels\n")
            << option;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "large")) << option;
    }
}

} // namespace
