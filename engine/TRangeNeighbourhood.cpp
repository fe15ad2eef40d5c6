#include "TRangeNeighbourhood.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

struct TLetter {
    char Letter;
    TRangeNeighbourhood::TKind Kind;
};

using TKind = TRangeNeighbourhood::TKind;

constexpr std::array<TLetter, 12> Letters{{
    {'M', TKind::Moore},
    {'N', TKind::VonNeumann},
    {'C', TKind::Circular},
    {'2', TKind::Euclidean},
    {'B', TKind::Checkerboard},
    {'D', TKind::AlignedCheckerboard},
    {'+', TKind::Cross},
    {'X', TKind::Saltire},
    {'*', TKind::Star},
    {'#', TKind::Hash},
    {'H', TKind::Hexagonal},
    {'A', TKind::Asterisk},
}};

// The largest Width with Width² <= Limit (Limit >= 0). The floating root can
// be one off either way near a square, so it is corrected with integers.
int SquareRootBelow(int Limit) {
    int width = int(std::sqrt(double(Limit)));
    while (width * width > Limit)
        --width;
    while ((width + 1) * (width + 1) <= Limit)
        ++width;
    return width;
}

// A run across -Width..Width keeping only the columns of the given parity of
// row + column (1 odd, 0 even).
TRangeNeighbourhood::TSpan ParitySpan(int RowOffset, int Width, int Parity) {
    const int first = std::abs(-Width + RowOffset) % 2 == Parity ? -Width : -Width + 1;
    return {RowOffset, first, -first, 2};
}

// Where the centre lies in the square of side 2R+1 read row by row.
std::size_t CentreOf(int Range) {
    const std::size_t side = std::size_t(2 * Range + 1);
    return std::size_t(Range) * side + std::size_t(Range);
}

// The square of a custom shape from its digits; (2R+1)² - 1 = 4R(R+1) cells
// make exactly R(R+1) digits.
std::optional<std::vector<bool>> SquareOfDigits(std::string_view Digits, int Range) {
    if (Digits.size() != std::size_t(Range) * std::size_t(Range + 1))
        return std::nullopt;
    const std::size_t side = std::size_t(2 * Range + 1);
    std::vector<bool> cells(side * side, false);
    std::size_t cell = 0;
    for (const char digit : Digits) {
        if (!std::isxdigit(static_cast<unsigned char>(digit)))
            return std::nullopt;
        const int value = std::isdigit(static_cast<unsigned char>(digit))
                              ? digit - '0'
                              : std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10;
        for (int bit = 3; bit >= 0; --bit, ++cell) {
            if (cell == CentreOf(Range))
                ++cell;
            cells[cell] = ((value >> bit) & 1) != 0;
        }
    }
    return cells;
}

std::string DigitsOfSquare(const std::vector<bool>& Cells, int Range) {
    std::string digits;
    int value = 0;
    int bits = 0;
    for (std::size_t cell = 0; cell < Cells.size(); ++cell) {
        if (cell == CentreOf(Range))
            continue;
        value = value * 2 + (Cells[cell] ? 1 : 0);
        if (++bits == 4) {
            digits += "0123456789abcdef"[value];
            value = 0;
            bits = 0;
        }
    }
    return digits;
}

} // namespace

std::optional<TRangeNeighbourhood::TKind> TRangeNeighbourhood::KindOfLetter(char Letter) {
    const char upper = char(std::toupper(static_cast<unsigned char>(Letter)));
    for (const TLetter& letter : Letters)
        if (letter.Letter == upper)
            return letter.Kind;
    return std::nullopt;
}

std::optional<TRangeNeighbourhood> TRangeNeighbourhood::Parse(std::string_view Code, int Range) {
    if (Code.size() == 1) {
        const std::optional<TKind> kind = KindOfLetter(Code.front());
        if (!kind)
            return std::nullopt;
        return TRangeNeighbourhood(*kind, Range);
    }
    if (Code.empty() || Code.front() != '@' || Range < 1)
        return std::nullopt;
    const std::optional<std::vector<bool>> cells = SquareOfDigits(Code.substr(1), Range);
    if (!cells)
        return std::nullopt;
    TRangeNeighbourhood custom(TKind::Custom, Range);
    custom.FCustomCells = *cells;
    return custom;
}

std::string TRangeNeighbourhood::Code() const {
    if (FKind == TKind::Custom)
        return std::string("@").append(DigitsOfSquare(FCustomCells, FRange));
    for (const TLetter& letter : Letters)
        if (letter.Kind == FKind)
            return std::string(1, letter.Letter);
    return "M";
}

std::vector<TRangeNeighbourhood::TSpan> TRangeNeighbourhood::Spans() const {
    std::vector<TSpan> spans;
    for (int rowOffset = -FRange; rowOffset <= FRange; ++rowOffset)
        AddRow(spans, rowOffset);
    return spans;
}

void TRangeNeighbourhood::AddRow(std::vector<TSpan>& Spans, int RowOffset) const {
    const int range = FRange;
    const int distance = std::abs(RowOffset);
    switch (FKind) {
    case TKind::Moore:
        Spans.push_back({RowOffset, -range, range, 1});
        return;
    case TKind::VonNeumann:
        Spans.push_back({RowOffset, distance - range, range - distance, 1});
        return;
    case TKind::Circular: {
        const int width = SquareRootBelow(range * range + range - distance * distance);
        Spans.push_back({RowOffset, -width, width, 1});
        return;
    }
    case TKind::Euclidean: {
        const int width = SquareRootBelow(range * range - distance * distance);
        Spans.push_back({RowOffset, -width, width, 1});
        return;
    }
    case TKind::Checkerboard:
        Spans.push_back(ParitySpan(RowOffset, range, 1));
        return;
    case TKind::AlignedCheckerboard:
        Spans.push_back(ParitySpan(RowOffset, range, 0));
        return;
    case TKind::Cross:
        Spans.push_back(RowOffset == 0 ? TSpan{0, -range, range, 1} : TSpan{RowOffset, 0, 0, 1});
        return;
    case TKind::Saltire:
    case TKind::Star:
        if (RowOffset == 0) {
            const int width = FKind == TKind::Star ? range : 0;
            Spans.push_back({0, -width, width, 1});
            return;
        }
        Spans.push_back({RowOffset, -distance, -distance, 1});
        Spans.push_back({RowOffset, distance, distance, 1});
        if (FKind == TKind::Star)
            Spans.push_back({RowOffset, 0, 0, 1});
        return;
    case TKind::Hash:
        Spans.push_back(distance == 1 ? TSpan{RowOffset, -range, range, 1}
                                      : TSpan{RowOffset, -1, 1, 2});
        return;
    case TKind::Hexagonal:
        Spans.push_back({RowOffset, std::max(-range, RowOffset - range),
                         std::min(range, RowOffset + range), 1});
        return;
    case TKind::Custom:
        AddCustomRow(Spans, RowOffset);
        return;
    case TKind::Asterisk:
        if (RowOffset == 0) {
            Spans.push_back({0, -range, range, 1});
            return;
        }
        Spans.push_back({RowOffset, 0, 0, 1});
        Spans.push_back({RowOffset, RowOffset, RowOffset, 1});
        return;
    }
}

// Each run of neighbouring cells of the row is one span.
void TRangeNeighbourhood::AddCustomRow(std::vector<TSpan>& Spans, int RowOffset) const {
    const std::size_t side = std::size_t(2 * FRange + 1);
    const std::size_t start = std::size_t(RowOffset + FRange) * side;
    for (int col = -FRange; col <= FRange; ++col) {
        if (!FCustomCells[start + std::size_t(col + FRange)])
            continue;
        if (!Spans.empty() && Spans.back().RowOffset == RowOffset && Spans.back().Last == col - 1)
            ++Spans.back().Last;
        else
            Spans.push_back({RowOffset, col, col, 1});
    }
}

bool TRangeNeighbourhood::IncludesCentre() const {
    for (const TSpan& span : Spans())
        if (span.RowOffset == 0 && span.First <= 0 && 0 <= span.Last &&
            (0 - span.First) % span.Step == 0)
            return true;
    return false;
}

int TRangeNeighbourhood::CellCount() const {
    int count = 0;
    for (const TSpan& span : Spans())
        count += (span.Last - span.First) / span.Step + 1;
    return count - (IncludesCentre() ? 1 : 0);
}
