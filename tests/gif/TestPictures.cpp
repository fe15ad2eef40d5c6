#include "TestPictures.h"

#include "TColor.h"
#include "TGIFImage.h"

#include <array>
#include <sstream>

namespace {

std::uint32_t NextRandom(std::uint32_t& State) {
    State = State * 1664525u + 1013904223u;
    return State >> 8;
}

constexpr std::array<TColor, 6> CellColours = {clWhite, clGreen,  clGray,
                                               clBlue,  clMaroon, 0xC8FAC8};

TBitmap DrawCells(int Rows, int Columns, int CellSize, std::uint32_t Seed, int WhitePercent) {
    TBitmap picture(Columns * CellSize, Rows * CellSize);
    std::uint32_t state = Seed;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            const bool white = int(NextRandom(state) % 100) < WhitePercent;
            const TColor colour =
                white ? clWhite : CellColours[NextRandom(state) % CellColours.size()];
            picture.Rectangle(column * CellSize, row * CellSize, (column + 1) * CellSize,
                              (row + 1) * CellSize, RgbOf(clBlack), RgbOf(colour));
        }
    return picture;
}

} // namespace

TBitmap PanelLikePicture(int Rows, int Columns, int CellSize, std::uint32_t Seed) {
    return DrawCells(Rows, Columns, CellSize, Seed, 0);
}

TBitmap SparsePanelPicture(int Rows, int Columns, int CellSize, std::uint32_t Seed) {
    return DrawCells(Rows, Columns, CellSize, Seed, 90);
}

TBitmap LastPixelChangingPicture(int Width, int Height) {
    TBitmap picture(Width, Height);
    picture.FillRect(0, 0, Width, Height, RgbOf(clWhite));
    for (int y = 0; y < Height; y += 4)
        picture.SetPixel(Width - 1, y, RgbOf(clGreen));
    return picture;
}

TBitmap NoisePicture(int Width, int Height, std::uint32_t Seed) {
    TBitmap picture(Width, Height);
    std::uint32_t state = Seed;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t value = NextRandom(state);
            picture.SetPixel(
                x, y,
                TRgb{std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16)});
        }
    return picture;
}

std::string StreamOf(TGIFImage& Image) {
    std::ostringstream stream;
    Image.SaveToStream(stream);
    return stream.str();
}

std::vector<std::uint8_t> BytesOf(const std::string& Stream) {
    return std::vector<std::uint8_t>(Stream.begin(), Stream.end());
}
