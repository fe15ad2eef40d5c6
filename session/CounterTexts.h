#pragma once

#include <string>

class TMatrixManager;

// The texts of the two counters that follow every redraw: the window's Moves
// and Active Pixels labels and the command line's statistics lines.

std::string MovesCounterText(const TMatrixManager& Model);

// The number of Active cells, or for an Evolution model its colony
// statistics (whose errors pass on to the caller).
std::string ActivePixelsCounterText(const TMatrixManager& Model);
