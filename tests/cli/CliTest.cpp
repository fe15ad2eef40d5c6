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
    const TCliProcess Process = Run({"Cross.tsn", "--moves", "3", "--stats"});
    EXPECT_EQ(Process.Status, 0);
    EXPECT_EQ(Process.Output, "0\t5\n1\t20\n2\t24\n3\t24\n");
    EXPECT_EQ(Process.Errors, "");
}

TEST_F(CliTool, PrintsNothingWithoutStatistics) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    const TCliProcess Process = Run({"Cross.tsn", "--moves", "2"});
    EXPECT_EQ(Process.Status, 0);
    EXPECT_EQ(Process.Output, "");
}

TEST_F(CliTool, SavesTheModelAfterTheMoves) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    ASSERT_EQ(Run({"Cross.tsn", "--save", "Same.tsn"}).Status, 0);
    EXPECT_EQ(ReadFileBytes(FFolder.Path() / "Same.tsn"), CrossText);
    ASSERT_EQ(Run({"--moves", "1", "--save", "Moved.tsn", "Cross.tsn"}).Status, 0);
    TTesserine Moved;
    LoadModelFile(Moved, (FFolder.Path() / "Moved.tsn").string());
    EXPECT_EQ(Moved.ActivePixelsCount(), 20);
}

TEST_F(CliTool, KindComesFromTheExtensionInAnyCase) {
    FFolder.WriteFile("CROSS.TSN", CrossText);
    FFolder.WriteFile("Cross.Gl", CrossText);
    EXPECT_EQ(Run({"CROSS.TSN", "--stats"}).Output, "0\t5\n");
    const TCliProcess Life = Run({"Cross.Gl", "--moves", "1", "--stats"});
    EXPECT_EQ(Life.Status, 0);
    EXPECT_EQ(Life.Output.substr(0, 4), "0\t5\n");
}

TEST_F(CliTool, HelpPrintsTheUsage) {
    const TCliProcess Process = Run({"--help"});
    EXPECT_EQ(Process.Status, 0);
    EXPECT_EQ(
        Process.Output.rfind(
            "Usage: tesserine-cli MODEL [--moves N] [--save FILE] [--gif FILE | --still FILE] "
            "[--stats]\n",
            0),
        0u);
}

TEST_F(CliTool, FileErrorsPrintTheMessage) {
    FFolder.WriteFile("Bad.tsn", "object TTesserine\r\n  Colums = 5\r\nend\r\n");
    FFolder.WriteFile("Cross.tsn", CrossText);
    const std::string Folder = FFolder.Path().string();
    const TCliProcess Missing = Run({"Missing.tsn"});
    EXPECT_EQ(Missing.Status, 1);
    EXPECT_EQ(Missing.Errors,
              "Cannot open file \"" + Folder + "/Missing.tsn\". No such file or directory\n");
    const TCliProcess Bad = Run({"Bad.tsn", "--stats"});
    EXPECT_EQ(Bad.Status, 1);
    EXPECT_EQ(Bad.Output, "");
    EXPECT_EQ(Bad.Errors, "Error reading TTesserine.Colums: Property Colums does not exist\n");
    const TCliProcess Unsaved = Run({"Cross.tsn", "--save", "no/such/folder.tsn"});
    EXPECT_EQ(Unsaved.Status, 1);
    EXPECT_EQ(Unsaved.Errors, "Cannot create file \"" + Folder +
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
    TTemporaryFolder Folder;
    Folder.WriteFile("a.tsn", CrossText);
    const TCliProcess Process = TCliProcess::Run(GetParam().Arguments, Folder.Path());
    EXPECT_EQ(Process.Status, 2);
    EXPECT_EQ(Process.Output, "");
    EXPECT_NE(Process.Errors.find("Usage: tesserine-cli MODEL"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageErrors,
    testing::Values(TUsageCase{"NoArguments", {}}, TUsageCase{"OtherExtension", {"a.txt"}},
                    TUsageCase{"NoExtension", {"a"}}, TUsageCase{"TwoModels", {"a.tsn", "b.tsn"}},
                    TUsageCase{"MovesWithoutNumber", {"a.tsn", "--moves"}},
                    TUsageCase{"NegativeMoves", {"a.tsn", "--moves", "-1"}},
                    TUsageCase{"MovesNotANumber", {"a.tsn", "--moves", "3x"}},
                    TUsageCase{"SaveWithoutFile", {"a.tsn", "--save"}},
                    TUsageCase{"UnknownOption", {"a.tsn", "--colour"}},
                    TUsageCase{"GifWithoutFile", {"a.tsn", "--gif"}},
                    TUsageCase{"StillWithoutFile", {"a.tsn", "--still"}},
                    TUsageCase{"GifAndStill", {"a.tsn", "--gif", "a.gif", "--still", "b.gif"}}),
    [](const testing::TestParamInfo<TUsageCase>& Info) { return Info.param.Name; });

// Every shipped sample must load and run in the tool, from the repository
// root as the program itself reads them.
class CliSamples : public testing::TestWithParam<std::string> {};

TEST_P(CliSamples, LoadAndRun) {
    const TCliProcess Process =
        TCliProcess::Run({GetParam(), "--moves", "3", "--stats"}, RepositoryRoot);
    EXPECT_EQ(Process.Status, 0) << Process.Errors;
    EXPECT_EQ(std::count(Process.Output.begin(), Process.Output.end(), '\n'), 4);
}

std::vector<std::string> SampleFiles() {
    std::vector<std::string> Files;
    for (const char* Folder : {"Tesserine", "Evolution", "GameOfLife"})
        for (const auto& Entry : std::filesystem::directory_iterator(RepositoryRoot / Folder))
            Files.push_back(std::string(Folder) + "/" + Entry.path().filename().string());
    std::sort(Files.begin(), Files.end());
    return Files;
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
    const TCliProcess Process =
        TCliProcess::Run({"Tesserine/Cross.tsn", "--moves", "3", "--stats"}, RepositoryRoot);
    EXPECT_EQ(Process.Status, 0);
    EXPECT_EQ(Process.Output, "0\t5\n1\t20\n2\t24\n3\t24\n");
}
