#include "ModelFile.h"
#include "ModelFileKind.h"
#include "PatternModel.h"
#include "PatternRule.h"
#include "TGameOfLife.h"
#include "TTesserine.h"
#include "PatternTestSupport.h"
#include "RlePattern.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path RepositoryRoot = REPOSITORY_ROOT;

std::vector<std::filesystem::path> SampleFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"Tesserine", "GameOfLife"})
        for (const auto& entry : std::filesystem::directory_iterator(RepositoryRoot / folder))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class SampleAsRle : public testing::TestWithParam<std::filesystem::path> {};

} // namespace

// Walls, captions and comments in several languages all come back: the
// grid, its size, the kind, the caption and every comment line.
TEST_P(SampleAsRle, ReadsBackAsTheSameModel) {
    const std::filesystem::path file = GetParam();
    const auto sample = CreateModel(*ModelKindOfFileName(file.string()));
    LoadModelFile(*sample, file.string());
    const auto read = ModelOfPattern(ReadRlePattern(RleTextOf(*sample)));
    EXPECT_EQ(read->ClassName(), std::string(sample->ClassName()));
    EXPECT_EQ(read->Rows(), sample->Rows());
    EXPECT_EQ(read->Columns(), sample->Columns());
    EXPECT_EQ(read->PixelsMatrix(), sample->PixelsMatrix());
    EXPECT_EQ(read->Caption(), sample->Caption());
    EXPECT_EQ(read->Comments(), sample->Comments());
    EXPECT_EQ(PatternRuleOf(*read), PatternRuleOf(*sample));
}

// Every rule reopens as a Game of Life model with that rule, but the
// parity rule, which is a Tesserine model's; a torus stays a torus.
TEST(RulesAsRle, ReadBackWithTheirKindAndTorus) {
    for (const char* ruleText : {"B36/S23", "B2/S", "B0/S012345678", "B1357/S1357", "B3/S23"}) {
        TGameOfLife life;
        life.SetRule(ruleText);
        life.SetTorus(std::string(ruleText) != "B2/S");
        life.SetRows(7);
        life.SetColumns(12);
        life.SetCellCode(3, 4, ccActive);
        const std::string text = RleTextOf(life);
        const auto read = ModelOfPattern(ReadRlePattern(text));
        EXPECT_EQ(PatternRuleOf(*read), PatternRuleOf(life)) << text;
        EXPECT_EQ(read->PixelsMatrix(), life.PixelsMatrix());
        EXPECT_EQ(KindOf(*read), std::string(ruleText) == "B1357/S1357" ? TModelKind::Tesserine
                                                                       : TModelKind::GameOfLife);
    }
    TTesserine tesserine;
    tesserine.SetTorus(true);
    EXPECT_NE(RleTextOf(tesserine).find("rule = B1357/S1357:T49,49\n"), std::string::npos);
    EXPECT_TRUE(ModelOfPattern(ReadRlePattern(RleTextOf(tesserine)))->Torus());
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleAsRle, testing::ValuesIn(SampleFiles()),
                         [](const testing::TestParamInfo<std::filesystem::path>& Info) {
                             return Info.param.stem().string();
                         });

TEST(SamplesAsRle, IncludeWallsInBothKinds) {
    int walledTesserine = 0;
    int walledLife = 0;
    for (const std::filesystem::path& file : SampleFiles()) {
        const auto sample = CreateModel(*ModelKindOfFileName(file.string()));
        LoadModelFile(*sample, file.string());
        const bool walls = sample->PixelsMatrix().find('2') != std::string::npos;
        (KindOf(*sample) == TModelKind::Tesserine ? walledTesserine : walledLife) += walls;
    }
    EXPECT_GT(walledTesserine, 0);
    EXPECT_GT(walledLife, 0);
}
