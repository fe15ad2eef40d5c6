#include "TCellPicture.h"

#include "CellColours.h"
#include "TMatrixManager.h"

#include <cstdint>
#include <cstring>

TCellPicture::TCellPicture(const TMatrixManager* Manager, int Width, int Height, bool GridLines)
    : FManager(Manager), FWidth(Width), FHeight(Height), FGridLines(GridLines) {}

int TCellPicture::Columns() const {
    return FManager->Columns();
}

int TCellPicture::Rows() const {
    return FManager->Rows();
}

int TCellPicture::CellSize() const {
    return FManager->PixelSize();
}

bool TCellPicture::InsidesShow() const {
    return FManager->PixelSize() > 2 * Border();
}

// Few colours and many lookups: a small table of its own, where most
// colours sit in their home slot.
int TCellPicture::NumberOf(TRgb Colour) {
    const std::uint32_t key = Key(Colour);
    constexpr std::size_t mask = (std::size_t(1) << HashBits) - 1;
    for (std::size_t slot = (key * 2654435761u) >> (32 - HashBits);; slot = (slot + 1) & mask) {
        if (FHashKeys[slot] == key)
            return FHashNumbers[slot];
        if (FHashKeys[slot] != 0)
            continue;
        if (FColours.size() == FMaxColours)
            return -1;
        FHashKeys[slot] = key;
        FHashNumbers[slot] = std::uint8_t(FColours.size());
        FColours.push_back(Colour);
        return FHashNumbers[slot];
    }
}

bool TCellPicture::NumberRow(int Row) {
    const int columns = FManager->Columns();
    FRowNumbers.resize(std::size_t(columns));
    for (int col = 0; col < columns; ++col) {
        const int number = NumberOf(CellColours::InsideOf(*FManager, Row, col));
        if (number < 0)
            return false;
        FRowNumbers[std::size_t(col)] = std::uint8_t(number);
    }
    FNumberedRow = Row;
    return true;
}

// Pixel rows from the top: with grid lines the first is all border, and
// each inner row meets its border before the cells, left to right.
bool TCellPicture::NumberColours(std::size_t MaxColours) {
    FMaxColours = MaxColours;
    FColours.clear();
    FHashKeys.fill(0);
    FNumberedRow = -1;
    if (FWidth == 0 || FHeight == 0)
        return true;
    const int cellSize = FManager->PixelSize();
    if (std::int64_t(FManager->Columns()) * cellSize != FWidth ||
        std::int64_t(FManager->Rows()) * cellSize != FHeight)
        return false;
    if (FGridLines && NumberOf(CellColours::Border) < 0)
        return false;
    if (!InsidesShow())
        return true;
    for (int row = 0; row < FManager->Rows(); ++row)
        if (!NumberRow(row))
            return false;
    return true;
}

void TCellPicture::PaintRow(int Y, const std::uint8_t* IndexOfColour, std::uint8_t* Output) {
    const int cellSize = FManager->PixelSize();
    const int border = Border();
    const int inRow = Y % cellSize;
    if (!InsidesShow() || inRow < border || inRow >= cellSize - border) {
        std::memset(Output, IndexOfColour[NumberOf(CellColours::Border)], std::size_t(FWidth));
        return;
    }
    if (Y / cellSize != FNumberedRow)
        NumberRow(Y / cellSize);
    const std::uint8_t borderIndex = border > 0 ? IndexOfColour[NumberOf(CellColours::Border)] : 0;
    const std::size_t inside = std::size_t(cellSize - 2 * border);
    std::uint8_t* pixel = Output;
    for (const std::uint8_t number : FRowNumbers) {
        if (border > 0)
            *pixel++ = borderIndex;
        std::memset(pixel, IndexOfColour[number], inside);
        pixel += inside;
        if (border > 0)
            *pixel++ = borderIndex;
    }
}

void TCellPicture::PaintCells(int Row, const std::uint8_t* IndexOfColour, std::uint8_t* Output) {
    if (Row != FNumberedRow)
        NumberRow(Row);
    for (const std::uint8_t number : FRowNumbers)
        *Output++ = IndexOfColour[number];
}
