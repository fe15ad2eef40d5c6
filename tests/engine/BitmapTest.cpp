#include "TBitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr TRgb Green = RgbOf(clGreen);

// Four rows, the last three declared copies of the first.
TBitmap DeclaredPicture() {
    TBitmap picture(3, 4);
    picture.FillRect(0, 0, 3, 4, Green);
    picture.DeclareRowCopies({0, 0, 0, 0});
    return picture;
}

struct TWriteCase {
    const char* Name;
    std::function<void(TBitmap&)> Write;
};

class BitmapRowCopies : public testing::TestWithParam<TWriteCase> {};

TEST_P(BitmapRowCopies, AreForgottenByEveryWrite) {
    TBitmap picture = DeclaredPicture();
    ASSERT_EQ(picture.KnownCopyOf(3), 0);
    GetParam().Write(picture);
    EXPECT_FALSE(picture.HasRowCopies());
    for (int y = 0; y < picture.Height(); ++y)
        EXPECT_EQ(picture.KnownCopyOf(y), y);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, BitmapRowCopies,
    testing::Values(
        TWriteCase{"SetSize", [](TBitmap& Picture) { Picture.SetSize(3, 4); }},
        TWriteCase{"SetPixel", [](TBitmap& Picture) { Picture.SetPixel(1, 2, TRgb{}); }},
        TWriteCase{"FillRect", [](TBitmap& Picture) { Picture.FillRect(0, 3, 1, 4, TRgb{}); }},
        TWriteCase{"Rectangle",
                   [](TBitmap& Picture) { Picture.Rectangle(0, 0, 2, 2, TRgb{}, Green); }},
        TWriteCase{"ScanLine", [](TBitmap& Picture) { Picture.ScanLine(2)[0] = 1; }}),
    [](const testing::TestParamInfo<TWriteCase>& Info) { return std::string(Info.param.Name); });

TEST(BitmapRowCopies, SurviveReadingAndCopying) {
    const TBitmap picture = DeclaredPicture();
    EXPECT_EQ(picture.ScanLine(3)[1], picture.ScanLine(0)[1]);
    EXPECT_EQ(picture.Pixel(2, 3), Green);
    const TBitmap copy = picture;
    EXPECT_EQ(copy.KnownCopyOf(3), 0);
}

TEST(BitmapRowCopies, PlayNoPartInEquality) {
    TBitmap undeclared(3, 4);
    undeclared.FillRect(0, 0, 3, 4, Green);
    EXPECT_TRUE(DeclaredPicture() == undeclared);
    undeclared.SetPixel(2, 3, TRgb{});
    EXPECT_FALSE(DeclaredPicture() == undeclared);
}

TEST(BitmapRowCopies, MustNameItselfOrAnEarlierRowForEveryRow) {
    TBitmap picture(3, 4);
    EXPECT_THROW(picture.DeclareRowCopies({0, 0, 3, 3}), std::invalid_argument);
    EXPECT_THROW(picture.DeclareRowCopies({0, -1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(picture.DeclareRowCopies({0, 0, 0}), std::invalid_argument);
    EXPECT_FALSE(picture.HasRowCopies());
    picture.DeclareRowCopies({0, 1, 1, 0});
    EXPECT_EQ(picture.KnownCopyOf(2), 1);
}

} // namespace
