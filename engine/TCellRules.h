#pragma once

#include "TBitGrid.h"

#include <vector>

// The two neighbour-count rules, computed 64 cells at a time on the bit
// planes of a grid. Each gives the Active plane of the next generation in
// the grid's row form; walls stay where they are and never count as
// neighbours, and there is no wrap-around.
namespace TCellRules {
// A cell becomes Active when an odd number of its neighbours are Active.
void NextParity(const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next);
// Birth with three Active neighbours, survival with two or three.
void NextLife(const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next);
} // namespace TCellRules
