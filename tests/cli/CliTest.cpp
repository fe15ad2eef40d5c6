#include "ModelFile.h"
#include "TCliProcess.h"
#include "TTesserine.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

const std::filesystem::path RepositoryRoot = REPOSITORY_ROOT;
const std::string CrossText = ReadFileBytes(RepositoryRoot / "tests/storage/golden/Cross.tsn");

class CliTool : public testing::Test {
protected:
    TCliProcess Run(const std::vector<std::string>& Arguments) {
        return TCliProcess::Run(Arguments, FFolder.Path());
    }

    TTemporaryFolder FFolder;
};

} // namespace

TEST_F(CliTool, PrintsTheCountersAfterLoadingAndEachMove) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    const TCliProcess process = Run({"Cross.tsn", "--moves", "3", "--stats"});
    EXPECT_EQ(process.Status, 0);
    EXPECT_EQ(process.Output, "0\t5\n1\t20\n2\t24\n3\t24\n");
    EXPECT_EQ(process.Errors, "");
}

// The run stops at the first line that cannot be written: no moves after it,
// and so no saved model either.
TEST_F(CliTool, StatisticsIntoAFullDiskStopTheRunWithTheReason) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    const TCliProcess process = TCliProcess::RunIntoFullDevice(
        {"Cross.tsn", "--moves", "3", "--stats", "--save", "Moved.tsn"}, FFolder.Path());
    EXPECT_EQ(process.Status, 1);
    EXPECT_EQ(process.Errors, "Cannot write the statistics: No space left on device\n");
    EXPECT_FALSE(std::filesystem::exists(FFolder.Path() / "Moved.tsn"));
}

TEST_F(CliTool, PrintsNothingWithoutStatistics) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    const TCliProcess process = Run({"Cross.tsn", "--moves", "2"});
    EXPECT_EQ(process.Status, 0);
    EXPECT_EQ(process.Output, "");
}

TEST_F(CliTool, SavesTheModelAfterTheMoves) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    ASSERT_EQ(Run({"Cross.tsn", "--save", "Same.tsn"}).Status, 0);
    EXPECT_EQ(ReadFileBytes(FFolder.Path() / "Same.tsn"), CrossText);
    ASSERT_EQ(Run({"--moves", "1", "--save", "Moved.tsn", "Cross.tsn"}).Status, 0);
    TTesserine moved;
    LoadModelFile(moved, (FFolder.Path() / "Moved.tsn").string());
    EXPECT_EQ(moved.ActivePixelsCount(), 20);
}

TEST_F(CliTool, KindComesFromTheExtensionInAnyCase) {
    FFolder.WriteFile("CROSS.TSN", CrossText);
    FFolder.WriteFile("Cross.Gl", CrossText);
    EXPECT_EQ(Run({"CROSS.TSN", "--stats"}).Output, "0\t5\n");
    const TCliProcess life = Run({"Cross.Gl", "--moves", "1", "--stats"});
    EXPECT_EQ(life.Status, 0);
    EXPECT_EQ(life.Output.substr(0, 4), "0\t5\n");
}

TEST_F(CliTool, HelpPrintsTheUsage) {
    const TCliProcess process = Run({"--help"});
    EXPECT_EQ(process.Status, 0);
    EXPECT_EQ(
        process.Output.rfind(
            "Usage: tesserine-cli MODEL [--moves N] [--save FILE] [--gif FILE | --still FILE] "
            "[--stats]\n",
            0),
        0u);
}

TEST_F(CliTool, FileErrorsPrintTheMessage) {
    FFolder.WriteFile("Bad.tsn", "object TTesserine\r\n  Colums = 5\r\nend\r\n");
    FFolder.WriteFile("Cross.tsn", CrossText);
    const std::string folder = FFolder.Path().string();
    const TCliProcess missing = Run({"Missing.tsn"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Errors,
              "Cannot open file \"" + folder + "/Missing.tsn\". No such file or directory\n");
    const TCliProcess bad = Run({"Bad.tsn", "--stats"});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Output, "");
    EXPECT_EQ(bad.Errors, "Error reading TTesserine.Colums: Property Colums does not exist\n");
    const TCliProcess unsaved = Run({"Cross.tsn", "--save", "no/such/folder.tsn"});
    EXPECT_EQ(unsaved.Status, 1);
    EXPECT_EQ(unsaved.Errors, "Cannot create file \"" + folder +
                                  "/no/such/folder.tsn\". No such file or directory\n");
}

struct TUsageCase {
    const char* Name;
    std::vector<std::string> Arguments;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TUsageCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class CliUsageErrors : public testing::TestWithParam<TUsageCase> {};

TEST_P(CliUsageErrors, PrintTheUsageAndExitWithStatus2) {
    TTemporaryFolder folder;
    folder.WriteFile("a.tsn", CrossText);
    const TCliProcess process = TCliProcess::Run(GetParam().Arguments, folder.Path());
    EXPECT_EQ(process.Status, 2);
    EXPECT_EQ(process.Output, "");
    EXPECT_NE(process.Errors.find("Usage: tesserine-cli MODEL"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageErrors,
    testing::Values(TUsageCase{"NoArguments", {}}, TUsageCase{"TwoModels", {"a.tsn", "b.tsn"}},
                    TUsageCase{"MovesWithoutNumber", {"a.tsn", "--moves"}},
                    TUsageCase{"NegativeMoves", {"a.tsn", "--moves", "-1"}},
                    TUsageCase{"MovesNotANumber", {"a.tsn", "--moves", "3x"}},
                    TUsageCase{"SaveWithoutFile", {"a.tsn", "--save"}},
                    TUsageCase{"UnknownOption", {"a.tsn", "--colour"}},
                    TUsageCase{"GifWithoutFile", {"a.tsn", "--gif"}},
                    TUsageCase{"StillWithoutFile", {"a.tsn", "--still"}},
                    TUsageCase{"GifAndStill", {"a.tsn", "--gif", "a.gif", "--still", "b.gif"}},
                    TUsageCase{"CompactWithoutGif", {"a.tsn", "--compact"}},
                    TUsageCase{"FillWithoutSeed", {"a.tsn", "--fill", "0.35"}},
                    TUsageCase{"FillAboveOne", {"a.tsn", "--fill", "35", "--seed", "1"}},
                    TUsageCase{"FillNotANumber", {"a.tsn", "--fill", "half", "--seed", "1"}},
                    TUsageCase{"SeedNotANumber", {"a.tsn", "--seed", "-4"}},
                    TUsageCase{"SeedTooLarge", {"a.tsn", "--seed", "18446744073709551616"}},
                    TUsageCase{"MovesTwice", {"a.tsn", "--moves", "1", "--moves", "2"}},
                    TUsageCase{"SaveTwice", {"a.tsn", "--save", "b.tsn", "--save", "c.tsn"}},
                    TUsageCase{"StatsTwice", {"a.tsn", "--stats", "--stats"}},
                    TUsageCase{"DelayWithoutGif", {"a.tsn", "--delay", "100"}},
                    TUsageCase{"DelayTooLong", {"a.tsn", "--gif", "a.gif", "--delay", "65536"}},
                    TUsageCase{"VideoWithoutFile", {"a.tsn", "--video"}},
                    TUsageCase{"VideoOfUnknownKind", {"a.tsn", "--video", "a.avi"}},
                    TUsageCase{"LosslessWebm", {"a.tsn", "--video", "a.webm", "--lossless"}},
                    TUsageCase{"FpsWithoutVideo", {"a.tsn", "--fps", "25"}},
                    TUsageCase{"LosslessWithoutVideo", {"a.tsn", "--lossless"}},
                    TUsageCase{"ScaleWithoutVideo", {"a.tsn", "--scale", "2"}},
                    TUsageCase{"FpsZero", {"a.tsn", "--video", "a.mp4", "--fps", "0"}},
                    TUsageCase{"FpsNotANumber", {"a.tsn", "--video", "a.mp4", "--fps", "2.5"}},
                    TUsageCase{"ScaleTooLarge", {"a.tsn", "--video", "a.mp4", "--scale", "17"}}),
    [](const testing::TestParamInfo<TUsageCase>& Info) { return Info.param.Name; });

// Every shipped sample must load and run in the tool, from the repository
// root as the program itself reads them.
class CliSamples : public testing::TestWithParam<std::string> {};

TEST_P(CliSamples, LoadAndRun) {
    const TCliProcess process =
        TCliProcess::Run({GetParam(), "--moves", "3", "--stats"}, RepositoryRoot);
    EXPECT_EQ(process.Status, 0) << process.Errors;
    EXPECT_EQ(std::count(process.Output.begin(), process.Output.end(), '\n'), 4);
}

std::vector<std::string> SampleFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"Tesserine", "Evolution", "GameOfLife"})
        for (const auto& entry : std::filesystem::directory_iterator(RepositoryRoot / folder))
            files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CliSamples, testing::ValuesIn(SampleFiles()),
                         [](const testing::TestParamInfo<std::string>& Info) {
                             std::string Name = Info.param;
                             std::replace_if(
                                 Name.begin(), Name.end(), [](char C) { return !std::isalnum(C); },
                                 '_');
                             return Name;
                         });

TEST(CliRepository, RunsTheCrossSampleFromTheRepositoryRoot) {
    const TCliProcess process =
        TCliProcess::Run({"Tesserine/Cross.tsn", "--moves", "3", "--stats"}, RepositoryRoot);
    EXPECT_EQ(process.Status, 0);
    EXPECT_EQ(process.Output, "0\t5\n1\t20\n2\t24\n3\t24\n");
}

// The same arguments give the same output: the fill and an Evolution
// model's draws come from the seed alone.
TEST_F(CliTool, FillAndSeedRepeatExactly) {
    FFolder.WriteFile("Cross.gl", CrossText);
    const std::vector<std::string> filled = {"Cross.gl", "--fill", "0.35", "--seed", "42",
                                             "--moves", "3", "--stats", "--save", "A.gl"};
    const TCliProcess first = Run(filled);
    ASSERT_EQ(first.Status, 0) << first.Errors;
    const std::string saved = ReadFileBytes(FFolder.Path() / "A.gl");
    const TCliProcess again = Run(filled);
    EXPECT_EQ(again.Output, first.Output);
    EXPECT_EQ(ReadFileBytes(FFolder.Path() / "A.gl"), saved);
    EXPECT_NE(Run({"Cross.gl", "--fill", "0.35", "--seed", "43", "--stats"}).Output,
              first.Output.substr(0, first.Output.find('\n') + 1));
    // About 35 % of the 81 cells of the grid, and no longer its cross of 5.
    const int active = std::stoi(first.Output.substr(first.Output.find('\t') + 1));
    EXPECT_GT(active, 15);
    EXPECT_LT(active, 45);

    FFolder.WriteFile("Field.evo", ReadFileBytes(RepositoryRoot / "Evolution/OpenField.evo"));
    const std::vector<std::string> seeded = {"Field.evo", "--seed", "7", "--moves", "300",
                                             "--stats"};
    EXPECT_EQ(Run(seeded).Output, Run(seeded).Output);
}
