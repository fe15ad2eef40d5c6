#include "PatternModel.h"
#include "PatternTestSupport.h"
#include "RlePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A pattern of the given text, the grid it opens as, and where its top left
// cell lands.
struct TGridCase {
    const char* Name;
    std::string Text;
    int Columns;
    int Rows;
    int Left;
    int Top;
    int PixelSize;
};

const std::vector<TGridCase> GridCases = {
    {"SmallGetsTheSmallestGrid", "x = 3, y = 3\no!", 16, 16, 6, 6, 10},
    {"ThreeTimesThePattern", "x = 40, y = 10\no!", 120, 30, 40, 10, 8},
    {"MediumPattern", "x = 7, y = 6\no!", 21, 18, 7, 6, 10},
    {"WideReachesTheLimit", "x = 2000, y = 1\no!", 4096, 16, 1048, 7, 1},
    {"BoundedGridIsExact", "x = 2, y = 1, rule = B3/S23:P30,20\no!", 30, 20, 14, 9, 10},
    {"BoundedInOneDirection", "x = 2, y = 10, rule = B3/S23:P0,12\no!", 16, 12, 7, 1, 10},
    {"EmptyPattern", "x = 0, y = 0\n!", 16, 16, 8, 8, 10},
};

class PatternGrid : public testing::TestWithParam<TGridCase> {};

} // namespace

TEST_P(PatternGrid, SizesTheGridAndCentresThePattern) {
    const TGridCase& expected = GetParam();
    const auto model = ModelOfPattern(ReadRlePattern(expected.Text));
    EXPECT_EQ(model->Columns(), expected.Columns);
    EXPECT_EQ(model->Rows(), expected.Rows);
    EXPECT_EQ(model->PixelSize(), expected.PixelSize);
    if (model->ActivePixelsCount() > 0) {
        EXPECT_EQ(model->ActivePixelsCount(), 1);
        EXPECT_EQ(model->CellCode(expected.Top, expected.Left), ccActive);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PatternGrid, testing::ValuesIn(GridCases),
                         [](const testing::TestParamInfo<TGridCase>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST(PatternModel, TakesKindNameCommentsAndMakesTheGridItsFirstState) {
    const auto model = ModelOfPattern(
        ReadRlePattern("#N Walled\n#C One.\nx = 3, y = 1, rule = B1357/S1357:P3,1\nABA!"));
    EXPECT_STREQ(model->ClassName(), "TTesserine");
    EXPECT_EQ(model->Caption(), "Walled");
    EXPECT_EQ(model->Comments(), std::vector<std::string>{"One."});
    EXPECT_EQ(model->PixelsMatrix(), "121");
    EXPECT_EQ(model->FirstMatrix(), "121");
    EXPECT_EQ(model->MoveCount(), 0);
    EXPECT_EQ(model->HistoryCount(), 1u);
}

TEST(PatternModel, KeepsTheKindsCaptionWithoutAName) {
    const auto model = ModelOfPattern(ReadRlePattern("o!"));
    EXPECT_STREQ(model->ClassName(), "TGameOfLife");
    EXPECT_EQ(model->Caption(), "GameOfLife");
}

TEST(PatternModel, PixelSizeKeepsThePictureNearAThousandPixels) {
    EXPECT_EQ(PatternPixelSize(16, 16), 10);
    EXPECT_EQ(PatternPixelSize(100, 50), 10);
    EXPECT_EQ(PatternPixelSize(101, 50), 9);
    EXPECT_EQ(PatternPixelSize(30, 500), 2);
    EXPECT_EQ(PatternPixelSize(4096, 4096), 1);
    EXPECT_EQ(PatternPixelSize(0, 0), 10);
}
