#pragma once

#include "TLifeRule.h"
#include "TMatrixManager.h"
#include "TModelKind.h"

#include <optional>
#include <string_view>

// The rules that a pattern text may name: every two-state rule of the Game
// of Life's family. B1357/S1357 is the parity rule of a Tesserine model (a
// cell is born and survives with an odd number of Active neighbours); every
// other rule is a Game of Life model with that rule.
//
// A rule may end in a bounded-grid suffix ":P<columns>,<rows>", which gives
// the grid's size (0 in either direction leaves the grid unbounded there),
// or a torus suffix ":T<columns>,<rows>", a grid of that size whose edges
// wrap around.

struct TPatternRule {
    TModelKind Kind = TModelKind::GameOfLife;
    TLifeRule Rule = TLifeRule::Life();
    bool Torus = false;
    std::optional<int> GridColumns;
    std::optional<int> GridRows;
};

// Reads a rule as Life programs write it: "B3/S23", "B3S23", "S23/B3" or
// "23/3" (survival first), in any letter case, with or without a suffix.
// An empty text is the Game of Life. Nothing for any other rule (one of more
// than two states), another kind of grid (a Klein bottle ":K...", a torus
// without a size in either direction), or a grid size too long to be a size.
std::optional<TPatternRule> ParsePatternRule(std::string_view Text);

// "B3/S23" or "B1357/S1357", as this program writes the rule of a kind.
std::string_view PatternRuleName(TModelKind Kind);
// The rule of a model as this program writes it, with the grid's suffix:
// ":T<columns>,<rows>" for a torus (of at least one cell), ":P<columns>,<rows>"
// otherwise.
std::string PatternRuleOf(const TMatrixManager& Model);
