#pragma once

#include "TPattern.h"

#include <cstdint>
#include <vector>

// Collects the cells of a pattern as a reader meets them, run by run and row
// by row, and makes the pattern's cell box from them. Used by the RLE and
// plaintext readers.
//
// Memory follows the cells placed, never the counts: a run of Empty cells
// only moves the position, and every position is checked against the grid
// limits before anything is stored, so a run count of any size costs nothing.
// A run or a row step that passes the limits raises EPatternTooLargeError
// with the size reached.
class TPatternBuilder {
public:
    // Count cells of Code from the current position on, to the right.
    void AddCells(TCellCode Code, std::int64_t Count);
    // Moves to the start of the Count-th row below.
    void EndRows(std::int64_t Count);

    // Moves the cells into Pattern, whose box is the cells' extent, widened
    // to at least MinColumns × MinRows (a header's size, the number of lines
    // of a plaintext).
    void Finish(int MinColumns, int MinRows, TPattern& Pattern);

private:
    std::int64_t FRow = 0;
    std::int64_t FColumn = 0;
    int FColumns = 0;
    int FRows = 0;
    // One vector per row, as long as the row's last stored cell.
    std::vector<std::vector<TCellCode>> FRowCells;
};
