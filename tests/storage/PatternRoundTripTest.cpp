#include "ModelFile.h"
#include "ModelFileKind.h"
#include "PatternModel.h"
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
