#pragma once

#include <cstdint>

// The codes a cell can hold. A colony of an Evolution grid is not a code: it is
// reached through CellObject, so it can never be taken for one of these.
enum TCellCode : std::uint8_t { ccEmpty = 0, ccActive = 1, ccWall = 2 };
