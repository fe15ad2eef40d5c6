#pragma once

#include "TCellCode.h"

// What a press on the grid does: draw cells of one code, make a move, mark
// cells for the edit commands, or move the view (the hand). A tool is never a
// cell code, so rules with more states can add codes without meeting a tool.
struct TCellTool {
    enum class TKind { Draw, Move, Select, Hand };

    TKind Kind = TKind::Move;
    // The code that Draw writes.
    TCellCode Code = ccEmpty;

    static constexpr TCellTool Draw(TCellCode Code) { return {TKind::Draw, Code}; }
    static constexpr TCellTool Move() { return {TKind::Move, ccEmpty}; }
    static constexpr TCellTool Select() { return {TKind::Select, ccEmpty}; }
    static constexpr TCellTool Hand() { return {TKind::Hand, ccEmpty}; }

    bool Draws() const { return Kind == TKind::Draw; }
    // Whether a press on the grid changes the model (draws or moves).
    bool ActsOnModel() const { return Kind == TKind::Draw || Kind == TKind::Move; }
    friend bool operator==(const TCellTool&, const TCellTool&) = default;
};
