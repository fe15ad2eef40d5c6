#include "ModelText.h"
#include "TModelKind.h"
#include "TTesserine.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Characters that exercise every way of writing: plain runs, apostrophes,
// control codes, Latin, Cyrillic, and characters outside the Basic
// Multilingual Plane.
const std::u32string Alphabet =
    U"aZ 09'#+()\t\r\n\u00fc\u00df\u0414\u044f\u20ac\U0001F600\U00010348";

std::string RandomString(std::mt19937& Random, int MaximumLength) {
    std::string Text;
    const int Length = std::uniform_int_distribution<int>(0, MaximumLength)(Random);
    for (int Index = 0; Index < Length; ++Index)
        AppendUtf8(
            Text,
            Alphabet[std::uniform_int_distribution<std::size_t>(0, Alphabet.size() - 1)(Random)]);
    return Text;
}

std::string RandomGrid(std::mt19937& Random, int Cells) {
    std::string Grid;
    for (int Index = 0; Index < Cells; ++Index)
        Grid += char('0' + std::uniform_int_distribution<int>(0, 2)(Random));
    return Grid;
}

void Randomise(TMatrixManager& Model, std::mt19937& Random) {
    std::uniform_int_distribution<int> Size(0, 40);
    Model.SetTag(std::uniform_int_distribution<int>(-5, 5)(Random));
    Model.SetCaption("c" + RandomString(Random, 150));
    Model.SetRows(Size(Random));
    Model.SetColumns(Size(Random));
    Model.SetPixelSize(std::uniform_int_distribution<int>(1, 30)(Random));
    Model.SetShowCenterLines(Random() % 2 == 0);
    Model.SetPixelsMatrix(RandomGrid(Random, Model.Rows() * Model.Columns()));
    std::vector<std::string> Comments(std::uniform_int_distribution<int>(0, 4)(Random));
    for (std::string& Line : Comments)
        Line = RandomString(Random, 100);
    Model.Comments() = Comments;
    Model.SetLeft(std::uint16_t(Random()));
    Model.SetTop(std::uint16_t(Random() % 3));
    if (Random() % 2 == 0)
        Model.SetName("Model" + std::to_string(Random() % 1000));
}

} // namespace

TEST(ModelTextRoundTrip, RandomModelsReadBackAsWritten) {
    std::mt19937 Random(20240611);
    for (int Round = 0; Round < 300; ++Round) {
        const TModelKind Kind = TModelKind(Round % 3);
        auto Written = CreateModel(Kind);
        Randomise(*Written, Random);
        const std::string Text = ModelTextOf(*Written);
        auto Read = CreateModel(Kind);
        ReadModelText(Text, *Read);
        ASSERT_EQ(ModelTextOf(*Read), Text) << "round " << Round;
        ASSERT_EQ(Read->Caption(), Written->Caption());
        ASSERT_EQ(Read->Comments(), Written->Comments());
        ASSERT_EQ(Read->PixelsMatrix(), Written->PixelsMatrix());
        for (const char Byte : Text)
            ASSERT_TRUE(Byte == '\r' || Byte == '\n' || (Byte >= 32 && Byte <= 127))
                << "round " << Round;
    }
}

// The text sets Columns, PixelSize and Rows one after another; a model whose
// picture is fine must read back even when an intermediate combination (the
// new columns and pixel size with the default 49 rows) would not be.
TEST(ModelTextRoundTrip, ExtremeShapesAndLongestNameReadBack) {
    TTesserine Written;
    Written.SetName(std::string(255, 'N'));
    Written.SetColumns(4096);
    Written.SetPixelSize(64);
    Written.SetRows(1);
    const std::string Text = ModelTextOf(Written);
    TTesserine Read;
    ReadModelText(Text, Read);
    EXPECT_EQ(ModelTextOf(Read), Text);
}
