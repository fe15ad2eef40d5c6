#include "GoldenFile.h"
#include "PatternTestSupport.h"
#include "RlePattern.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// The lines that hold runs: every line after the header.
std::vector<std::string> RunLinesOf(const std::string& Text) {
    std::istringstream input(Text);
    std::vector<std::string> lines;
    bool headerSeen = false;
    for (std::string line; std::getline(input, line);) {
        if (headerSeen)
            lines.push_back(line);
        headerSeen = headerSeen || line.starts_with("x = ");
    }
    return lines;
}

std::string RunsOf(const std::vector<std::string>& Picture) {
    const auto model = ModelOfPicture(TModelKind::GameOfLife, Picture);
    std::string runs;
    for (const std::string& line : RunLinesOf(RleTextOf(*model)))
        runs += line;
    return runs;
}

std::vector<std::string> RandomPicture(std::mt19937& Random, int Rows, int Columns) {
    std::vector<std::string> picture(std::size_t(Rows), std::string(std::size_t(Columns), '.'));
    for (std::string& row : picture)
        for (char& cell : row)
            cell = "..OOB"[Random() % 5];
    return picture;
}

} // namespace

TEST(RleWriting, GoldenGlider) {
    const auto model = ModelOfPicture(TModelKind::GameOfLife,
                                      {".....", "..O..", "...O.", ".OOO.", ".....", "....."});
    model->SetCaption("Glider");
    model->SetComments({"The first spaceship found.", "", "  Indented."});
    ExpectGolden(RleTextOf(*model), "Glider.rle");
}

TEST(RleWriting, GoldenWalledTesserine) {
    const auto model = ModelOfPicture(TModelKind::Tesserine, {"BBBB", "BO.B", "BBBB"});
    model->SetCaption("Walled");
    ExpectGolden(RleTextOf(*model), "Walled.rle");
}

TEST(RleWriting, RunsAndRowEndsCarryCounts) {
    EXPECT_EQ(RunsOf({"OOO..", ".....", ".....", "O.OO.", ".....", "....."}), "3o3$ob2o!");
    EXPECT_EQ(RunsOf({".....", "....."}), "!");
    EXPECT_EQ(RunsOf({"..", "..", ".O"}), "2$bo!");
}

TEST(RleWriting, LinesHoldAtMostSeventyCharacters) {
    std::mt19937 random(1970);
    const auto model = ModelOfPicture(TModelKind::GameOfLife, RandomPicture(random, 40, 300));
    const std::vector<std::string> lines = RunLinesOf(RleTextOf(*model));
    ASSERT_GT(lines.size(), 100u);
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 70u) << line;
    EXPECT_EQ(PictureOf(ReadRlePattern(RleTextOf(*model))), PictureOf(*model));
}

TEST(RleWriting, CommentLinesStayWhole) {
    const auto model = ModelOfPicture(TModelKind::GameOfLife, {"O"});
    const std::string longComment(200, 'c');
    model->SetComments({longComment, "two\r\nlines"});
    const TPattern read = ReadRlePattern(RleTextOf(*model));
    EXPECT_EQ(read.Comments, (std::vector<std::string>{longComment, "two  lines"}));
}
