#pragma once

#include "RuleFamilies.h"
#include "TMatrixManager.h"
#include "TModelKind.h"
#include "TTopology.h"

#include <optional>
#include <string_view>

// The rules that a pattern text may name: every rule of RuleFamilies.h.
// B1357/S1357 is the parity rule of a Tesserine model (a cell is born and
// survives with an odd number of Active neighbours); every other rule is a
// Game of Life model with that rule.
//
// A rule may end in a bounded-grid suffix (TTopology::ParseSuffix):
// ":P<columns>,<rows>" gives the grid's size (0 in either direction leaves
// the grid unbounded there); ":T", ":K", ":C" and ":S" give a grid of that
// size whose edges are joined.

struct TPatternRule {
    TModelKind Kind = TModelKind::GameOfLife;
    std::shared_ptr<const TCellRule> Rule = LifeCellRule();
    TTopology Topology;
    std::optional<int> GridColumns;
    std::optional<int> GridRows;
};

// Reads a rule as Life programs write it: any text of RuleFamilies.h, and
// for the Game of Life's family also "B3S23" and "S23/B3", in any letter
// case, with or without a suffix. An empty text is the Game of Life.
// Nothing for any other rule, a suffix of no known form (a wrapped grid
// without a size in either direction), or a grid size too long to be a size.
std::optional<TPatternRule> ParsePatternRule(std::string_view Text);

// "B3/S23" or "B1357/S1357", as this program writes the rule of a kind.
std::string_view PatternRuleName(TModelKind Kind);
// The rule of a model as this program writes it, with the grid's suffix:
// that of its topology (TTopology::SuffixText) for a grid of at least one
// cell, ":P<columns>,<rows>" otherwise.
std::string PatternRuleOf(const TMatrixManager& Model);
// The rule alone, without the grid's suffix: a pattern to be placed
// anywhere, on any grid.
std::string PlainPatternRuleOf(const TMatrixManager& Model);
