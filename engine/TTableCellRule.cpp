#include "TTableCellRule.h"

#include "TCellRules.h"

#include <bit>

namespace {

using TTable = TNeighbourhoodTable;
constexpr unsigned MooreNeighbours = TTable::Neighbours;
constexpr unsigned VonNeumannNeighbours = TTable::Top | TTable::Left | TTable::Right | TTable::Bottom;
constexpr unsigned HexagonalNeighbours = MooreNeighbours & ~(TTable::TopRight | TTable::BottomLeft);

// The birth and survival counts of a table whose next state depends only on
// the cell and on how many of Neighbours are Active; nothing for any other.
std::optional<TLifeRule> CountsOver(const TTable& Table, unsigned Neighbours) {
    unsigned counts[2] = {0, 0};
    unsigned seen[2] = {0, 0};
    for (unsigned block = 0; block < TTable::BlockCount; ++block) {
        const int alive = (block & TTable::Centre) != 0 ? 1 : 0;
        const unsigned count = 1u << std::popcount(block & Neighbours);
        const bool next = Table.NextState(block);
        if ((seen[alive] & count) == 0) {
            seen[alive] |= count;
            counts[alive] |= next ? count : 0;
        } else if (((counts[alive] & count) != 0) != next) {
            return std::nullopt;
        }
    }
    return TLifeRule(counts[0], counts[1]);
}

} // namespace

TTableCellRule::TTableCellRule(const TTableRule& Rule) : FRule(Rule) {
    for (const unsigned neighbours :
         {VonNeumannNeighbours, HexagonalNeighbours, MooreNeighbours}) {
        FCounts = CountsOver(Rule.Table(), neighbours);
        if (FCounts) {
            FCountedNeighbours = neighbours;
            return;
        }
    }
    FProgram.emplace([&Rule](unsigned Block) { return Rule.Table().NextState(Block); });
}

void TTableCellRule::NextGeneration(const TBitGrid& Grid, const TTopology& Topology,
                                    std::vector<TBitGrid::TWord>& Next) const {
    if (FCounts)
        TCellRules::NextRule(Grid, Next, *FCounts, FCountedNeighbours, Topology);
    else
        TCellRules::NextTable(Grid, Next, *FProgram, Topology);
}

std::string_view TTableCellRule::FamilyNameOf(TTableNotation Notation) {
    switch (Notation) {
    case TTableNotation::Isotropic:
        break;
    case TTableNotation::VonNeumann:
        return "von Neumann";
    case TTableNotation::Hexagonal:
        return "Hexagonal";
    case TTableNotation::Map:
        return "MAP";
    }
    return "Isotropic non-totalistic";
}

std::string_view TTableCellRule::FamilyName() const {
    return FamilyNameOf(FRule.Notation());
}

TNeighbourhood TTableCellRule::Neighbourhood() const {
    switch (FRule.Notation()) {
    case TTableNotation::Isotropic:
    case TTableNotation::Map:
        break;
    case TTableNotation::VonNeumann:
        return TNeighbourhood::VonNeumann;
    case TTableNotation::Hexagonal:
        return TNeighbourhood::Hexagonal;
    }
    return TNeighbourhood::Moore;
}
