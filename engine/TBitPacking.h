#pragma once

#include "TBitGrid.h"

#include <vector>

// Moves one bit plane of a grid between its padded row form and a packed
// form in which row r starts at bit r * Columns, so a packed plane holds
// exactly one bit per cell.
namespace TBitPacking {
std::vector<TBitGrid::TWord> Pack(const std::vector<TBitGrid::TWord>& Plane, int Rows, int Columns);
void Unpack(const std::vector<TBitGrid::TWord>& Packed, int Rows, int Columns,
            std::vector<TBitGrid::TWord>& Plane);
bool PackedBit(const std::vector<TBitGrid::TWord>& Packed, std::int64_t Index);
} // namespace TBitPacking
