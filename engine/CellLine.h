#pragma once

#include "TLiveObject.h"

#include <vector>

// The cells of the straight line from From to To, both included, in order:
// Bresenham's line, so consecutive cells touch (also diagonally) and a drag
// that jumps leaves no gap.
std::vector<TPoint> CellLine(TPoint From, TPoint To);
