#include "VonNeumannRuleText.h"

#include <bit>

namespace {

using TTable = TNeighbourhoodTable;

constexpr unsigned NeighbourCells = TTable::Top | TTable::Left | TTable::Right | TTable::Bottom;
constexpr int Neighbours = std::popcount(NeighbourCells);

// Bit n of the result stands for n neighbours; nothing for a letter or a
// count above the neighbours.
std::optional<unsigned> CountSet(const std::vector<TCountTerm>& Terms) {
    unsigned counts = 0;
    for (const TCountTerm& term : Terms) {
        if (!term.Letters.empty() || term.Count > Neighbours)
            return std::nullopt;
        counts |= 1u << term.Count;
    }
    return counts;
}

// The block whose Count lowest neighbour cells are live.
unsigned BlockWithCount(int Count) {
    unsigned block = 0;
    int taken = 0;
    for (unsigned bit = 1; taken < Count; bit <<= 1)
        if ((NeighbourCells & bit) != 0) {
            block |= bit;
            ++taken;
        }
    return block;
}

std::string CountsText(const TTable& Table, unsigned CentreState) {
    std::string text;
    for (int count = 0; count <= Neighbours; ++count)
        if (Table.NextState(BlockWithCount(count) | CentreState))
            text += char('0' + count);
    return text;
}

} // namespace

std::optional<TNeighbourhoodTable> VonNeumannTable(const TBirthSurvivalText& Text) {
    const std::optional<unsigned> birth = CountSet(Text.Birth);
    const std::optional<unsigned> survival = CountSet(Text.Survival);
    if (!birth || !survival)
        return std::nullopt;
    TTable table;
    for (unsigned block = 0; block < TTable::BlockCount; ++block) {
        const unsigned counts = (block & TTable::Centre) != 0 ? *survival : *birth;
        table.SetNextState(block, ((counts >> std::popcount(block & NeighbourCells)) & 1u) != 0);
    }
    return table;
}

std::string VonNeumannText(const TNeighbourhoodTable& Table) {
    // Appended, not added to a literal, for GCC 12's false -Wrestrict.
    std::string text = "B";
    text.append(CountsText(Table, 0)).append("/S").append(CountsText(Table, TTable::Centre));
    return text.append("V");
}
