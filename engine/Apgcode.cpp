#include "Apgcode.h"

#include <string_view>
#include <vector>

namespace {

// Five cells a column, so 32 characters; after "y" a run of 4 to 39.
constexpr int StripRows = 5;
constexpr std::string_view Digits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int LongestRun = 39;

void AppendEmptyRun(int Length, std::string& Code) {
    while (Length > 0) {
        const int run = Length > LongestRun ? LongestRun : Length;
        if (run == 1)
            Code += '0';
        else if (run == 2)
            Code += 'w';
        else if (run == 3)
            Code += 'x';
        else {
            Code += 'y';
            Code += Digits[std::size_t(run - 4)];
        }
        Length -= run;
    }
}

std::vector<int> StripColumns(const TCellShape& Shape, int Strip) {
    std::vector<int> columns(std::size_t(Shape.Columns()), 0);
    for (int bit = 0; bit < StripRows; ++bit) {
        const int row = Strip * StripRows + bit;
        if (row >= Shape.Rows())
            break;
        for (int col = 0; col < Shape.Columns(); ++col)
            if (Shape.Cell(row, col))
                columns[std::size_t(col)] |= 1 << bit;
    }
    while (!columns.empty() && columns.back() == 0)
        columns.pop_back();
    return columns;
}

void AppendStrip(const std::vector<int>& Columns, std::string& Code) {
    int emptyRun = 0;
    for (const int column : Columns) {
        if (column == 0) {
            ++emptyRun;
            continue;
        }
        AppendEmptyRun(emptyRun, Code);
        emptyRun = 0;
        Code += Digits[std::size_t(column)];
    }
}

} // namespace

std::string WechslerCode(const TCellShape& Shape) {
    std::string code;
    const int strips = (Shape.Rows() + StripRows - 1) / StripRows;
    for (int strip = 0; strip < strips; ++strip) {
        if (strip > 0)
            code += 'z';
        AppendStrip(StripColumns(Shape, strip), code);
    }
    return code;
}

bool CodeComesFirst(const std::string& Code, const std::string& Other) {
    if (Code.size() != Other.size())
        return Code.size() < Other.size();
    return Code < Other;
}
