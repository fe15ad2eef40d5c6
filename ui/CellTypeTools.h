#pragma once

#include "TCellTool.h"

#include <array>

// The tools of the Cell Type group, in the order of its buttons: Empty,
// Active and Wall draw, Move makes moves, Select marks cells, Hand moves the
// view.
inline constexpr std::array<TCellTool, 6> CellTypeTools{
    TCellTool::Draw(ccEmpty), TCellTool::Draw(ccActive), TCellTool::Draw(ccWall),
    TCellTool::Move(),        TCellTool::Select(),       TCellTool::Hand()};

// The button of a tool of the group.
inline int CellTypeIndexOf(TCellTool Tool) {
    for (std::size_t index = 0; index < CellTypeTools.size(); ++index)
        if (CellTypeTools[index] == Tool)
            return int(index);
    return -1;
}
