#include "GifDecoder.h"
#include "TCliProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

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

// The names lead through /proc/self/fd/1 to the log itself, which a
// replacement would destroy with the lines before.
TEST_F(CliSaveTarget, SaveToStandardOutputAppendsToTheLog) {
    const auto log = FFolder.WriteFile("log.txt", "earlier\n");
    const TCliProcess process = TCliProcess::RunAppendingTo(
        {"Cross.tsn", "--stats", "--save", "/dev/stdout"}, FFolder.Path(), log);
    EXPECT_EQ(process.Status, 0) << process.Errors;
    EXPECT_EQ(ReadFileBytes(log), "earlier\n0\t5\n" + CrossText);
}

TEST_F(CliSaveTarget, GifToADescriptorAppendsToTheLog) {
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        const auto log = FFolder.WriteFile("log.gif", "earlier\n");
        const TCliProcess process = TCliProcess::RunAppendingTo(
            {"Cross.tsn", "--moves", "2", "--gif", name}, FFolder.Path(), log);
        ASSERT_EQ(process.Status, 0) << name << ": " << process.Errors;
        const std::string written = ReadFileBytes(log);
        ASSERT_TRUE(written.starts_with("earlier\n")) << name;
        EXPECT_EQ(DecodeGif(written.substr(8)).Frames.size(), 3u) << name;
    }
}

// The rename is recorded in the folder, which must reach the disk too. Seen
// through strace, which lists the tool's system calls; the leak checker
// cannot work under it.
TEST_F(CliSaveTarget, FolderIsFlushedAfterTheRename) {
    const std::filesystem::path trace = FFolder.Path() / "trace.txt";
    const std::string command = "cd '" + FFolder.Path().string() +
                                "' && ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e "
                                "trace=openat,fsync,rename -o '" +
                                trace.string() + "' '" + TESSERINE_CLI +
                                "' Cross.tsn --save saved.tsn 2>/dev/null";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(trace))
        GTEST_SKIP() << "strace cannot follow the tool here";
    std::istringstream calls(ReadFileBytes(trace));
    bool renamed = false;
    std::string folderDescriptor;
    bool flushed = false;
    for (std::string line; std::getline(calls, line);) {
        renamed = renamed || line.find("rename(") != std::string::npos;
        if (renamed && line.find("O_DIRECTORY") != std::string::npos)
            folderDescriptor = line.substr(line.rfind("= ") + 2);
        if (!folderDescriptor.empty() &&
            line.find("fsync(" + folderDescriptor + ")") != std::string::npos &&
            line.ends_with("= 0"))
            flushed = true;
    }
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(flushed) << ReadFileBytes(trace);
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
