#pragma once

#include "TLifeRule.h"
#include "TMatrixManager.h"

#include <string>

// A model that follows a rule of the Game of Life's family (by default the
// Game of Life itself: birth with three Active neighbours, survival with two
// or three) on a grid with walls, bounded or a torus. Its moves neither
// count nor record anything, whatever the rule.
class TGameOfLife : public TMatrixManager {
public:
    TGameOfLife();
    const char* ClassName() const override { return "TGameOfLife"; }
    void DoMove() override;

    // The rule's text in its written form, "B3/S23" by default.
    std::string Rule() const { return FRule.Text(); }
    // Takes any text TLifeRule::Parse reads; raises EPropertyValueError
    // "''%s'' is not a valid rule" for any other and keeps the rule.
    void SetRule(const std::string& Value);
    const TLifeRule& LifeRule() const { return FRule; }
    void SetLifeRule(const TLifeRule& Value) { FRule = Value; }

private:
    TLifeRule FRule = TLifeRule::Life();
};
