#include "TBitmap.h"

#include <algorithm>
#include <stdexcept>

TBitmap::TBitmap(int Width, int Height) {
    SetSize(Width, Height);
}

void TBitmap::SetSize(int Width, int Height) {
    if (Width < 0 || Height < 0)
        throw std::invalid_argument("A picture cannot have a negative size");
    ForgetRowCopies();
    const std::size_t stride = (std::size_t(Width) * 3 + 3) & ~std::size_t(3);
    FBytes.resize(stride * std::size_t(Height));
    FWidth = Width;
    FHeight = Height;
    FStride = stride;
}

TRgb TBitmap::Pixel(int X, int Y) const {
    const std::uint8_t* pixel = ScanLine(Y) + std::size_t(X) * 3;
    return TRgb{pixel[0], pixel[1], pixel[2]};
}

void TBitmap::SetPixel(int X, int Y, TRgb Color) {
    ForgetRowCopies();
    std::uint8_t* pixel = ScanLine(Y) + std::size_t(X) * 3;
    pixel[0] = Color.Red;
    pixel[1] = Color.Green;
    pixel[2] = Color.Blue;
}

void TBitmap::FillRect(int X1, int Y1, int X2, int Y2, TRgb Brush) {
    ForgetRowCopies();
    X1 = std::max(X1, 0);
    Y1 = std::max(Y1, 0);
    X2 = std::min(X2, FWidth);
    Y2 = std::min(Y2, FHeight);
    if (X1 >= X2 || Y1 >= Y2)
        return;
    std::uint8_t* first = ScanLine(Y1) + std::size_t(X1) * 3;
    for (int x = X1; x < X2; ++x) {
        first[(x - X1) * 3] = Brush.Red;
        first[(x - X1) * 3 + 1] = Brush.Green;
        first[(x - X1) * 3 + 2] = Brush.Blue;
    }
    const std::size_t rowBytes = std::size_t(X2 - X1) * 3;
    for (int y = Y1 + 1; y < Y2; ++y)
        std::copy_n(first, rowBytes, ScanLine(y) + std::size_t(X1) * 3);
}

void TBitmap::Rectangle(int X1, int Y1, int X2, int Y2, TRgb Pen, TRgb Brush) {
    FillRect(X1, Y1, X2, Y2, Pen);
    FillRect(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1, Brush);
}

// A source after its copy would be read before it is known, so declarations
// are checked once here rather than trusted by every reader. A negative
// source turns into a large unsigned number, so one comparison per row, with
// no branch, rejects both; the panel declares at every redraw.
void TBitmap::DeclareRowCopies(const std::vector<int>& Sources) {
    bool outside = Sources.size() != std::size_t(FHeight);
    for (std::size_t y = 0; y < Sources.size(); ++y)
        outside |= unsigned(Sources[y]) > unsigned(y);
    if (outside)
        throw std::invalid_argument(
            "Each row can only be declared a copy of itself or an earlier row");
    FRowCopies.assign(Sources.begin(), Sources.end());
}

bool operator==(const TBitmap& Left, const TBitmap& Right) {
    return Left.FWidth == Right.FWidth && Left.FHeight == Right.FHeight &&
           Left.FBytes == Right.FBytes;
}
