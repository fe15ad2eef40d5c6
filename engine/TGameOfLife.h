#pragma once

#include "TMatrixManager.h"

// A model that follows the Game of Life rule (birth with three Active
// neighbours, survival with two or three) on a bounded grid with walls. Its
// moves neither count nor record anything.
class TGameOfLife : public TMatrixManager {
public:
    TGameOfLife();
    const char* ClassName() const override { return "TGameOfLife"; }
    void DoMove() override;
};
