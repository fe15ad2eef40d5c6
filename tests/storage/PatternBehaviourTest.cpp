#include "PatternModel.h"
#include "PatternTestSupport.h"
#include "RlePattern.h"

#include <gtest/gtest.h>

namespace {

// The standard phase of the Gosper glider gun.
const std::string GosperGun =
    "#N Gosper glider gun\n"
    "x = 36, y = 9, rule = B3/S23:P200,200\n"
    "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b\n"
    "obo$10bo5bo7bo$11bo3bo$12b2o!\n";

std::vector<std::string> ShiftedDownRight(std::vector<std::string> Picture) {
    for (std::size_t row = Picture.size() - 1; row > 0; --row)
        Picture[row] = "." + Picture[row - 1].substr(0, Picture[row - 1].size() - 1);
    Picture[0] = std::string(Picture[0].size(), '.');
    return Picture;
}

// The cells of the gun's own box, which its gliders leave.
std::vector<std::string> GunBox(const TMatrixManager& Model) {
    const int left = (Model.Columns() - 36) / 2;
    const int top = (Model.Rows() - 9) / 2;
    const std::vector<std::string> picture = PictureOf(Model);
    std::vector<std::string> box;
    for (int row = top; row < top + 9; ++row)
        box.push_back(picture[std::size_t(row)].substr(std::size_t(left), 36));
    return box;
}

} // namespace

TEST(PatternBehaviour, GliderMovesOneCellDiagonallyInFourMoves) {
    const auto model = ModelOfPattern(ReadRlePattern("#N Glider\nx = 3, y = 3\nbob$2bo$3o!"));
    const std::vector<std::string> start = PictureOf(*model);
    for (int move = 0; move < 4; ++move)
        model->DoMove();
    EXPECT_EQ(PictureOf(*model), ShiftedDownRight(start));
    EXPECT_EQ(model->ActivePixelsCount(), 5);
}

TEST(PatternBehaviour, GosperGunHasPeriodThirtyAndFiresAGliderEachPeriod) {
    const auto model = ModelOfPattern(ReadRlePattern(GosperGun));
    EXPECT_EQ(model->ActivePixelsCount(), 36);
    std::vector<int> population = {model->ActivePixelsCount()};
    std::vector<std::vector<std::string>> boxes = {GunBox(*model)};
    for (int move = 1; move <= 120; ++move) {
        model->DoMove();
        population.push_back(model->ActivePixelsCount());
        boxes.push_back(GunBox(*model));
    }
    for (int move = 0; move + 30 <= 120; ++move)
        EXPECT_EQ(population[std::size_t(move) + 30], population[std::size_t(move)] + 5) << move;
    for (int period = 1; period < 30; ++period)
        EXPECT_NE(boxes[30 + std::size_t(period)], boxes[30]) << period;
    EXPECT_EQ(boxes[60], boxes[30]);
    EXPECT_EQ(boxes[90], boxes[60]);
}

TEST(PatternBehaviour, TesserineRuleSpreadsOneCellToItsNeighbours) {
    const auto model = ModelOfPattern(ReadRlePattern("x = 1, y = 1, rule = B1357/S1357\no!"));
    EXPECT_STREQ(model->ClassName(), "TTesserine");
    model->DoMove();
    EXPECT_EQ(model->ActivePixelsCount(), 8);
    EXPECT_EQ(model->MoveCount(), 1);
}
