#include "TPatternBuilder.h"

#include "EPatternError.h"
#include "EngineLimits.h"

#include <algorithm>

namespace {

[[noreturn]] void RaiseTooLarge(std::int64_t Columns, std::int64_t Rows) {
    throw EPatternTooLargeError(Columns, Rows, EngineLimits::MaxColumns, EngineLimits::MaxRows);
}

} // namespace

void TPatternBuilder::AddCells(TCellCode Code, std::int64_t Count) {
    if (Count <= 0)
        return;
    const std::int64_t end = FColumn + Count;
    if (end > EngineLimits::MaxColumns || FRow >= EngineLimits::MaxRows)
        RaiseTooLarge(std::max<std::int64_t>(end, FColumns), FRow + 1);
    FColumns = std::max(FColumns, int(end));
    FRows = std::max(FRows, int(FRow) + 1);
    if (Code != ccEmpty) {
        if (FRowCells.size() <= std::size_t(FRow))
            FRowCells.resize(std::size_t(FRow) + 1);
        std::vector<TCellCode>& cells = FRowCells[std::size_t(FRow)];
        cells.resize(std::size_t(FColumn), ccEmpty);
        cells.insert(cells.end(), std::size_t(Count), Code);
    }
    FColumn = end;
}

void TPatternBuilder::EndRows(std::int64_t Count) {
    FRow += Count;
    FColumn = 0;
    if (FRow > EngineLimits::MaxRows)
        RaiseTooLarge(FColumns, FRow);
}

void TPatternBuilder::Finish(int MinColumns, int MinRows, TPattern& Pattern) {
    Pattern.Columns = std::max(FColumns, MinColumns);
    Pattern.Rows = std::max(FRows, MinRows);
    Pattern.Cells.assign(std::size_t(Pattern.Columns) * std::size_t(Pattern.Rows), ccEmpty);
    for (std::size_t row = 0; row < FRowCells.size(); ++row)
        std::copy(FRowCells[row].begin(), FRowCells[row].end(),
                  Pattern.Cells.begin() + std::ptrdiff_t(row * std::size_t(Pattern.Columns)));
    FRowCells.clear();
}
