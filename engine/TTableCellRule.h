#pragma once

#include "TCellRule.h"
#include "TLifeRule.h"
#include "TRuleProgram.h"
#include "TTableRule.h"

#include <optional>

// A rule of the 3 × 3 block written in one of the table notations
// (isotropic letters, von Neumann, hexagonal, MAP). A table that counts the
// neighbours of the von Neumann, hexagonal or Moore neighbourhood, whatever
// its notation, runs by the bit-sliced kernels of TCellRules; any other by
// its program (TRuleProgram) on the same kernels.
class TTableCellRule : public TCellRule {
public:
    explicit TTableCellRule(const TTableRule& Rule);

    std::string_view FamilyName() const override;
    std::string Text() const override { return FRule.Text(); }
    TNeighbourhood Neighbourhood() const override;
    void NextGeneration(const TBitGrid& Grid, const TTopology& Topology,
                        std::vector<TBitGrid::TWord>& Next) const override;

    // The family name of each notation, as RuleFamilies.h lists it.
    static std::string_view FamilyNameOf(TTableNotation Notation);

private:
    TTableRule FRule;
    // The counts of a table that only counts neighbours, and the neighbours
    // it counts (numbered as a block).
    std::optional<TLifeRule> FCounts;
    unsigned FCountedNeighbours = 0;
    // Made only for a table that does more than count.
    std::optional<TRuleProgram> FProgram;
};
