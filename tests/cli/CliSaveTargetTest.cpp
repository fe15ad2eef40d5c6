#include "GifDecoder.h"
#include "TCliProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::filesystem::path RepositoryRoot = REPOSITORY_ROOT;
const std::string CrossText = ReadFileBytes(RepositoryRoot / "tests/storage/golden/Cross.tsn");

class CliSaveTarget : public testing::Test {
protected:
    void SetUp() override { FFolder.WriteFile("Cross.tsn", CrossText); }

    TTemporaryFolder FFolder;
};

} // namespace

TEST_F(CliSaveTarget, SaveToStandardOutputFeedsThePipe) {
    const TCliProcess process =
        TCliProcess::RunIntoPipe({"Cross.tsn", "--save", "/dev/stdout"}, FFolder.Path());
    EXPECT_EQ(process.Status, 0) << process.Errors;
    EXPECT_EQ(process.Output, CrossText);
}

TEST_F(CliSaveTarget, GifToStandardOutputFeedsThePipe) {
    const TCliProcess process = TCliProcess::RunIntoPipe(
        {"Cross.tsn", "--moves", "2", "--gif", "/dev/stdout"}, FFolder.Path());
    ASSERT_EQ(process.Status, 0) << process.Errors;
    EXPECT_EQ(DecodeGif(process.Output).Frames.size(), 3u);
}

TEST_F(CliSaveTarget, DeviceIsWrittenAndStaysADevice) {
    struct stat before {};
    ASSERT_EQ(::stat("/dev/null", &before), 0);
    for (const char* option : {"--save", "--still"}) {
        const TCliProcess process =
            TCliProcess::Run({"Cross.tsn", option, "/dev/null"}, FFolder.Path());
        EXPECT_EQ(process.Status, 0) << option << ": " << process.Errors;
        struct stat after {};
        ASSERT_EQ(::stat("/dev/null", &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << option;
        EXPECT_EQ(after.st_rdev, before.st_rdev) << option;
    }
}
