#include "PlaintextPattern.h"
#include "PatternModel.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using TPicture = std::vector<std::string>;

struct TPlaintextCase {
    const char* Name;
    std::string Text;
    TPicture Picture;
    std::optional<std::string> Caption = std::nullopt;
    std::vector<std::string> Comments = {};
};

const std::vector<TPlaintextCase> PlaintextCases = {
    {"NamedWithComments",
     "!Name: Glider\n!Author: Richard K. Guy\n!\n.O.\n..O\nOOO\n",
     {".O.", "..O", "OOO"},
     "Glider",
     {"Author: Richard K. Guy", ""}},
    {"StarsCrLfAndTrailingBlanks", ".*.\r\n..* \t\r\n***\r\n", {".O.", "..O", "OOO"}},
    {"RowsOfDifferentLengthAndEmptyRows", "O\n\n..O\n", {"O..", "...", "..O"}},
    {"LastLineWithoutEnd", "OO\nO.", {"OO", "O."}},
    {"CommentsOnly", "!Name: Nothing\n", {}, "Nothing"},
};

class PlaintextReading : public testing::TestWithParam<TPlaintextCase> {};

} // namespace

TEST_P(PlaintextReading, ReadsTheCellsNameAndComments) {
    const TPlaintextCase& expected = GetParam();
    const TPattern pattern = ReadPlaintextPattern(expected.Text);
    EXPECT_EQ(PictureOf(pattern), expected.Picture);
    EXPECT_EQ(pattern.Kind, TModelKind::GameOfLife);
    EXPECT_EQ(pattern.Caption, expected.Caption);
    EXPECT_EQ(pattern.Comments, expected.Comments);
    EXPECT_FALSE(pattern.GridColumns);
}

INSTANTIATE_TEST_SUITE_P(Forms, PlaintextReading, testing::ValuesIn(PlaintextCases),
                         [](const testing::TestParamInfo<TPlaintextCase>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST(PlaintextWriting, WritesNameCommentsAndTheBoxOfTheLiveCells) {
    const auto model =
        ModelOfPicture(TModelKind::GameOfLife, {".....", "..O..", "...O.", ".OOO.", "....."});
    model->SetCaption("Glider");
    model->SetComments({"Moves down and right.", ""});
    EXPECT_EQ(PlaintextOf(*model), "!Name: Glider\n!Moves down and right.\n!\n.O.\n..O\nOOO\n");
    const auto empty = ModelOfPicture(TModelKind::GameOfLife, {"...", "..."});
    EXPECT_EQ(PlaintextOf(*empty), "!Name: GameOfLife\n");
}

// A plaintext file opens in a grid three times its pattern; saved again, it
// must not grow.
TEST(PlaintextWriting, KeepsItsSizeFromRoundTripToRoundTrip) {
    std::unique_ptr<TMatrixManager> model =
        ModelOfPicture(TModelKind::GameOfLife,
                       {"..........", "...OO.....", "...O.O....", "..........", ".........."});
    const std::string first = PlaintextOf(*model);
    for (int trip = 0; trip < 3; ++trip) {
        model = ModelOfPattern(ReadPlaintextPattern(PlaintextOf(*model)));
        EXPECT_EQ(PlaintextOf(*model), first) << "round trip " << trip + 1;
    }
    EXPECT_EQ(model->Rows(), 16);
    EXPECT_EQ(model->Columns(), 16);
}

TEST(PlaintextWriting, ReadsBackAsTheSameGrid) {
    const TPicture picture = {"O...O", ".....", "..OO."};
    const auto model = ModelOfPicture(TModelKind::Tesserine, picture);
    const TPattern read = ReadPlaintextPattern(PlaintextOf(*model));
    EXPECT_EQ(PictureOf(read), picture);
    EXPECT_EQ(read.Caption, model->Caption());
}
