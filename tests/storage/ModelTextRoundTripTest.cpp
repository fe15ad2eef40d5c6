#include "ModelText.h"
#include "TLifeRule.h"
#include "TModelKind.h"
#include "TPublishedProperty.h"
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
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, MaximumLength)(Random);
    for (int index = 0; index < length; ++index)
        AppendUtf8(
            text,
            Alphabet[std::uniform_int_distribution<std::size_t>(0, Alphabet.size() - 1)(Random)]);
    return text;
}

std::string RandomGrid(std::mt19937& Random, int Cells) {
    std::string grid;
    for (int index = 0; index < Cells; ++index)
        grid += char('0' + std::uniform_int_distribution<int>(0, 2)(Random));
    return grid;
}

void Randomise(TMatrixManager& Model, std::mt19937& Random) {
    std::uniform_int_distribution<int> size(0, 40);
    Model.SetTag(std::uniform_int_distribution<int>(-5, 5)(Random));
    Model.SetCaption("c" + RandomString(Random, 150));
    Model.SetRows(size(Random));
    Model.SetColumns(size(Random));
    Model.SetPixelSize(std::uniform_int_distribution<int>(1, 30)(Random));
    Model.SetShowCenterLines(Random() % 2 == 0);
    Model.SetPixelsMatrix(RandomGrid(Random, Model.Rows() * Model.Columns()));
    std::vector<std::string> comments(std::uniform_int_distribution<int>(0, 4)(Random));
    for (std::string& line : comments)
        line = RandomString(Random, 100);
    Model.Comments() = comments;
    Model.SetLeft(std::uint16_t(Random()));
    Model.SetTop(std::uint16_t(Random() % 3));
    if (Random() % 2 == 0)
        Model.SetName("Model" + std::to_string(Random() % 1000));
    if (const TPublishedProperty* torus = FindPublishedProperty(Model, "Torus"))
        torus->Write(Model, Random() % 2 == 0);
    if (const TPublishedProperty* rule = FindPublishedProperty(Model, "Rule"))
        rule->Write(Model, TLifeRule(Random() % 512, Random() % 512).Text());
}

} // namespace

TEST(ModelTextRoundTrip, RandomModelsReadBackAsWritten) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        const TModelKind kind = TModelKind(round % 3);
        auto written = CreateModel(kind);
        Randomise(*written, random);
        const std::string text = ModelTextOf(*written);
        auto read = CreateModel(kind);
        ReadModelText(text, *read);
        ASSERT_EQ(ModelTextOf(*read), text) << "round " << round;
        ASSERT_EQ(read->Caption(), written->Caption());
        ASSERT_EQ(read->Comments(), written->Comments());
        ASSERT_EQ(read->PixelsMatrix(), written->PixelsMatrix());
        for (const char byte : text)
            ASSERT_TRUE(byte == '\r' || byte == '\n' || (byte >= 32 && byte <= 127))
                << "round " << round;
    }
}

// The text sets Columns, PixelSize and Rows one after another; a model whose
// picture is fine must read back even when an intermediate combination (the
// new columns and pixel size with the default 49 rows) would not be.
TEST(ModelTextRoundTrip, ExtremeShapesAndLongestNameReadBack) {
    TTesserine written;
    written.SetName(std::string(255, 'N'));
    written.SetColumns(4096);
    written.SetPixelSize(64);
    written.SetRows(1);
    const std::string text = ModelTextOf(written);
    TTesserine read;
    ReadModelText(text, read);
    EXPECT_EQ(ModelTextOf(read), text);
}
