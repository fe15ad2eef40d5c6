#include "ColourReduction.h"
#include "DefaultPalette.h"
#include "TBitmap.h"
#include "TColorLookup.h"
#include "TColorQuantizer.h"
#include "TFloydSteinbergDitherer.h"
#include "TGIFImage.h"
#include "TestPictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

constexpr TRgb Black{0, 0, 0};

TBitmap PictureOf(const std::vector<TRgb>& Colours) {
    TBitmap picture(int(Colours.size()), 1);
    for (std::size_t i = 0; i < Colours.size(); ++i)
        picture.SetPixel(int(i), 0, Colours[i]);
    return picture;
}

std::vector<TRgb> Entries(const TIndexedBitmap::TPalette& Palette, int First, int Last) {
    return std::vector<TRgb>(Palette.begin() + First, Palette.begin() + Last + 1);
}

TIndexedBitmap Reduced(const TBitmap& Picture) {
    return ReduceToPalette(Picture, TReductionMethod::OctreeWithSystemColours,
                           TDitherMethod::FloydSteinberg);
}

// Every pixel through the ditherer, in serpentine order, without shortcuts.
std::vector<std::uint8_t> DitheredPixelByPixel(const TBitmap& Picture,
                                               const TIndexedBitmap::TPalette& Palette) {
    TColorLookup lookup(Palette);
    TFloydSteinbergDitherer ditherer(Picture.Width(), lookup);
    std::vector<std::uint8_t> indices(std::size_t(Picture.Width() * Picture.Height()));
    for (int row = 0; row < Picture.Height(); ++row) {
        while (!ditherer.RowDone()) {
            const int column = ditherer.Column();
            indices[std::size_t(row * Picture.Width() + column)] =
                ditherer.DitherPixel(Picture.Pixel(column, row));
        }
        ditherer.NextRow();
    }
    return indices;
}

// The octree fed one pixel at a time, merging after each.
std::vector<TRgb> QuantizedPixelByPixel(const TBitmap& Picture) {
    TColorQuantizer quantizer(236, 8);
    for (int y = 0; y < Picture.Height(); ++y)
        for (int x = 0; x < Picture.Width(); ++x) {
            quantizer.AddPixels(Picture.Pixel(x, y), 1);
            quantizer.ReduceLeaves();
        }
    return quantizer.Colours();
}

TEST(SystemOctreePaletteTest, StaticColoursFrameThePictureColours) {
    const TBitmap picture =
        PictureOf({RgbOf(clWhite), RgbOf(clGray), Black, RgbOf(clGreen), RgbOf(clWhite)});
    const TOctreePalette palette = BuildSystemOctreePalette(picture);
    EXPECT_THAT(
        Entries(palette.Entries, 0, 9),
        ElementsAreArray(DefaultPaletteColours.begin(), DefaultPaletteColours.begin() + 10));
    EXPECT_THAT(Entries(palette.Entries, 246, 255),
                ElementsAreArray(DefaultPaletteColours.begin() + 10, DefaultPaletteColours.end()));
    EXPECT_THAT(Entries(palette.Entries, 10, 13),
                ElementsAre(Black, RgbOf(clGreen), RgbOf(clGray), RgbOf(clWhite)));
    EXPECT_EQ(Entries(palette.Entries, 14, 245), std::vector<TRgb>(232, Black));
    EXPECT_TRUE(palette.HoldsEveryColour);
}

TEST(SystemOctreePaletteTest, PanelColoursComeInBitInterleavedOrder) {
    const std::vector<TRgb> colours = {
        RgbOf(clWhite),  RgbOf(0xC8C8FA), RgbOf(0xC8FAC8), RgbOf(clFuchsia), RgbOf(clRed),
        RgbOf(clMaroon), RgbOf(clGreen),  RgbOf(clBlue),   RgbOf(clGray),    Black};
    const TOctreePalette palette = BuildSystemOctreePalette(PictureOf(colours));
    EXPECT_THAT(Entries(palette.Entries, 10, 19),
                ElementsAre(Black, RgbOf(clBlue), RgbOf(clGreen), RgbOf(clMaroon), RgbOf(clRed),
                            RgbOf(clFuchsia), RgbOf(clGray), TRgb{200, 250, 200},
                            TRgb{250, 200, 200}, RgbOf(clWhite)));
}

TEST(SystemOctreePaletteTest, OneColourGivesOneEntry) {
    TBitmap picture(7, 3);
    picture.FillRect(0, 0, 7, 3, TRgb{10, 20, 30});
    const TOctreePalette palette = BuildSystemOctreePalette(picture);
    EXPECT_EQ(palette.Entries[10], (TRgb{10, 20, 30}));
    EXPECT_EQ(palette.Entries[11], Black);
}

TEST(SystemOctreePaletteTest, TooManyColoursMergeTheLastDeepestNodes) {
    // Blues 0 to 236: the 237th makes a level-7 node with a single child, which
    // merges first without lowering the count; then 234 and 235 merge into
    // their truncated mean.
    std::vector<TRgb> colours;
    for (int blue = 0; blue <= 236; ++blue)
        colours.push_back(TRgb{0, 0, std::uint8_t(blue)});
    const TOctreePalette palette = BuildSystemOctreePalette(PictureOf(colours));
    EXPECT_FALSE(palette.HoldsEveryColour);
    EXPECT_EQ(palette.Entries[10 + 233], (TRgb{0, 0, 233}));
    EXPECT_EQ(palette.Entries[10 + 234], (TRgb{0, 0, 234}));
    EXPECT_EQ(palette.Entries[10 + 235], (TRgb{0, 0, 236}));
    EXPECT_EQ(palette.Entries[246], DefaultPaletteColours[10]);
}

TEST(SystemOctreePaletteTest, RunsAndRepeatedRowsQuantizeAsSinglePixels) {
    for (const TBitmap& picture :
         {NoisePicture(40, 30), PanelLikePicture(20, 30, 6), NoisePicture(59, 4)}) {
        const std::vector<TRgb> expected = QuantizedPixelByPixel(picture);
        const TOctreePalette palette = BuildSystemOctreePalette(picture);
        EXPECT_THAT(Entries(palette.Entries, 10, 10 + int(expected.size()) - 1),
                    ElementsAreArray(expected));
    }
}

TEST(ColorLookupTest, NearestEntryWithTheLowestIndexAmongEquals) {
    TIndexedBitmap::TPalette palette =
        BuildSystemOctreePalette(PictureOf({Black, RgbOf(clGreen)})).Entries;
    TColorLookup lookup(palette);
    EXPECT_EQ(lookup.NearestIndex(Black), 0);
    EXPECT_EQ(lookup.NearestIndex(RgbOf(clGreen)), 2);
    EXPECT_EQ(lookup.NearestIndex(RgbOf(clWhite)), 255);
    EXPECT_EQ(lookup.NearestIndex(TRgb{250, 250, 250}), 255);
    EXPECT_EQ(lookup.NearestIndex(TRgb{1, 130, 2}), 2);
    EXPECT_EQ(lookup.NearestIndex(Black), 0);
}

TEST(DitherTest, ErrorsSpreadInSixteenthsAlongAlternatingRows) {
    // Black and white only (every other entry black, so ties go to entry 0):
    // a mid grey comes out as a checkerboard traced by hand.
    TIndexedBitmap::TPalette palette{};
    palette[1] = RgbOf(clWhite);
    TBitmap grey(3, 2);
    grey.FillRect(0, 0, 3, 2, TRgb{128, 128, 128});
    EXPECT_THAT(DitheredPixelByPixel(grey, palette), ElementsAre(1, 0, 1, 0, 1, 0));
}

TEST(DitherTest, SecondRowIsScannedFromTheRight) {
    TIndexedBitmap::TPalette palette{};
    palette[1] = RgbOf(clWhite);
    TColorLookup lookup(palette);
    TFloydSteinbergDitherer ditherer(4, lookup);
    EXPECT_EQ(ditherer.Column(), 0);
    for (int i = 0; i < 4; ++i)
        ditherer.DitherPixel(Black);
    EXPECT_TRUE(ditherer.RowDone());
    ditherer.NextRow();
    EXPECT_EQ(ditherer.Column(), 3);
    ditherer.DitherPixel(Black);
    EXPECT_EQ(ditherer.Column(), 2);
}

TEST(ReduceToPaletteTest, PanelPictureKeepsItsExactColours) {
    const TBitmap picture = PanelLikePicture(15, 12, 7);
    const TIndexedBitmap reduced = Reduced(picture);
    ASSERT_EQ(reduced.Indices.size(), std::size_t(picture.Width() * picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            ASSERT_EQ(reduced.Palette[reduced.Indices[std::size_t(y * picture.Width() + x)]],
                      picture.Pixel(x, y))
                << x << ", " << y;
}

// The last row differs from the first (two rows up) around a run of black
// that begins and ends over black pixels of the first row but covers a
// white one.
TBitmap RunOverAnotherColourPicture() {
    const TRgb w = RgbOf(clWhite);
    const TRgb g = RgbOf(clGreen);
    const std::vector<std::vector<TRgb>> rows = {{w, Black, w, Black, w, w, w, w},
                                                 {g, g, g, g, g, g, g, g},
                                                 {g, Black, Black, Black, g, w, w, w}};
    TBitmap picture(8, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            picture.SetPixel(x, y, rows[std::size_t(y)][std::size_t(x)]);
    return picture;
}

TEST(ReduceToPaletteTest, SameIndicesAsDitheringEveryPixel) {
    const std::vector<TBitmap> pictures = {
        PanelLikePicture(15, 12, 7),      PanelLikePicture(3, 40, 1),
        SparsePanelPicture(30, 17, 5),    SparsePanelPicture(9, 31, 3, 4),
        LastPixelChangingPicture(37, 12), LastPixelChangingPicture(1, 9),
        LastPixelChangingPicture(11, 5),  NoisePicture(33, 17),
        RunOverAnotherColourPicture()};
    for (const TBitmap& picture : pictures) {
        const TIndexedBitmap reduced = Reduced(picture);
        EXPECT_THAT(reduced.Indices,
                    ElementsAreArray(DitheredPixelByPixel(picture, reduced.Palette)))
            << picture.Width() << " x " << picture.Height();
    }
}

} // namespace
