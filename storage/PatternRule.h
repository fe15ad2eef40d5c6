#pragma once

#include "TModelKind.h"

#include <optional>
#include <string_view>

// The rules that a pattern text may name. Of all the rules that Life
// programs know, two are this program's own: B3/S23, the Game of Life, and
// B1357/S1357, the parity rule of a Tesserine model (a cell is born and
// survives with an odd number of Active neighbours).
//
// A rule may end in a bounded-grid suffix ":P<columns>,<rows>", which gives
// the grid's size; 0 in either direction leaves the grid unbounded there.

struct TPatternRule {
    TModelKind Kind = TModelKind::GameOfLife;
    std::optional<int> GridColumns;
    std::optional<int> GridRows;
};

// Reads a rule as Life programs write it: "B3/S23", "B3S23", "S23/B3" or
// "23/3" (survival first), in any letter case, with or without the suffix.
// An empty text is the Game of Life. Nothing for any other rule, another
// kind of grid (a torus ":T..."), or a grid size too long to be a size.
std::optional<TPatternRule> ParsePatternRule(std::string_view Text);

// "B3/S23" or "B1357/S1357", as this program writes the rule of a kind.
std::string_view PatternRuleName(TModelKind Kind);
