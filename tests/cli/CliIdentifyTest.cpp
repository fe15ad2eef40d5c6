#include "ModelFile.h"
#include "TCliProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path RepositoryRoot = REPOSITORY_ROOT;
const std::string CrossText = ReadFileBytes(RepositoryRoot / "tests/storage/golden/Cross.tsn");
// A pentadecathlon in its tallest phase.
const std::string PentadecathlonText =
    "x = 3, y = 10, rule = B3/S23\nbo$bo$obo$bo$bo$bo$bo$obo$bo$bo!\n";

class CliIdentify : public testing::Test {
protected:
    TCliProcess Run(const std::vector<std::string>& Arguments) {
        return TCliProcess::Run(Arguments, FFolder.Path());
    }

    TTemporaryFolder FFolder;
};

} // namespace

// Every key, in its place and form, for a grid that becomes empty.
TEST_F(CliIdentify, PrintsOneJsonObjectWithEveryKey) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    const TCliProcess process = Run({"Cross.tsn", "--identify"});
    EXPECT_EQ(process.Status, 0);
    EXPECT_EQ(process.Output,
              "{\"result\": \"dies\", \"period\": 0, \"dx\": 0, \"dy\": 0, \"speed\": \"\", "
              "\"from_move\": 4, \"population\": {\"min\": 0, \"max\": 0, \"mean\": 0}, "
              "\"box\": {\"width\": 0, \"height\": 0}, \"mod\": null, \"heat\": 0, "
              "\"apgcode\": \"\"}\n");
    EXPECT_EQ(process.Errors, "");
}

TEST_F(CliIdentify, NamesAnOscillatorByItsApgcode) {
    FFolder.WriteFile("Pentadecathlon.rle", PentadecathlonText);
    const TCliProcess process = Run({"Pentadecathlon.rle", "--identify"});
    EXPECT_EQ(process.Status, 0);
    EXPECT_NE(process.Output.find("\"result\": \"oscillator\", \"period\": 15,"),
              std::string::npos);
    EXPECT_NE(process.Output.find("\"mod\": 15,"), std::string::npos);
    EXPECT_NE(process.Output.find("\"apgcode\": \"xp15_4r4z4r4\"}"), std::string::npos);
}

TEST_F(CliIdentify, ABudgetTooShortFindsNoRepeat) {
    FFolder.WriteFile("Pentadecathlon.rle", PentadecathlonText);
    const TCliProcess process = Run({"Pentadecathlon.rle", "--identify", "--max-moves", "3"});
    EXPECT_EQ(process.Status, 0);
    EXPECT_EQ(process.Output.rfind("{\"result\": \"no repeat\", \"period\": 0,", 0), 0u);
}

TEST_F(CliIdentify, AFilledGridIsIdentifiedAfterTheFill) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    const TCliProcess first = Run({"Cross.tsn", "--fill", "0.3", "--seed", "5", "--identify"});
    const TCliProcess again = Run({"Cross.tsn", "--fill", "0.3", "--seed", "5", "--identify"});
    EXPECT_EQ(first.Status, 0);
    EXPECT_EQ(first.Output, again.Output);
    EXPECT_EQ(first.Output.find("\"from_move\": 4,"), std::string::npos);
}

TEST_F(CliIdentify, RefusesABudgetWithoutIdentify) {
    FFolder.WriteFile("Cross.tsn", CrossText);
    EXPECT_EQ(Run({"Cross.tsn", "--max-moves", "5"}).Status, 2);
    EXPECT_EQ(Run({"Cross.tsn", "--identify", "--stats"}).Status, 2);
}
