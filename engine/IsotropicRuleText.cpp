#include "IsotropicRuleText.h"

#include <algorithm>

namespace {

bool HasLetter(std::string_view Letters, char Letter) {
    return Letters.find(Letter) != std::string_view::npos;
}

std::optional<std::vector<unsigned>> TermArrangements(const TCountTerm& Term,
                                                      const TArrangementClasses& Classes) {
    const std::string_view letters = Classes.Letters(Term.Count);
    const bool known = std::all_of(Term.Letters.begin(), Term.Letters.end(),
                                   [&](char Letter) { return HasLetter(letters, Letter); });
    if (!known || Term.Count > Classes.Neighbours)
        return std::nullopt;
    if (Term.Letters.empty())
        return Classes.Arrangements(Term.Count);
    std::vector<unsigned> blocks;
    for (char letter : letters)
        if (HasLetter(Term.Letters, letter) != Term.Excluding) {
            const std::vector<unsigned> members = Classes.Class(Term.Count, letter);
            blocks.insert(blocks.end(), members.begin(), members.end());
        }
    return blocks;
}

bool AddTerms(const std::vector<TCountTerm>& Terms, const TArrangementClasses& Classes,
              unsigned CentreState, TNeighbourhoodTable& Table) {
    for (const TCountTerm& term : Terms) {
        const std::optional<std::vector<unsigned>> blocks = TermArrangements(term, Classes);
        if (!blocks)
            return false;
        for (unsigned block : *blocks)
            Table.SetNextState(block | CentreState, true);
    }
    return true;
}

bool AllLive(const TNeighbourhoodTable& Table, const std::vector<unsigned>& Blocks,
             unsigned CentreState) {
    return std::all_of(Blocks.begin(), Blocks.end(),
                       [&](unsigned Block) { return Table.NextState(Block | CentreState); });
}

std::string CountText(const TNeighbourhoodTable& Table, const TArrangementClasses& Classes,
                      unsigned CentreState, int Count) {
    const std::string digit(1, char('0' + Count));
    std::string present;
    std::string absent;
    for (char letter : Classes.Letters(Count))
        (AllLive(Table, Classes.Class(Count, letter), CentreState) ? present : absent) += letter;
    if (absent.empty())
        return AllLive(Table, Classes.Arrangements(Count), CentreState) ? digit : "";
    if (present.empty())
        return "";
    std::sort(present.begin(), present.end());
    std::sort(absent.begin(), absent.end());
    return digit + (absent.size() + 1 < present.size() ? "-" + absent : present);
}

std::string HalfText(const TNeighbourhoodTable& Table, const TArrangementClasses& Classes,
                     unsigned CentreState) {
    std::string text;
    for (int count = 0; count <= Classes.Neighbours; ++count)
        text += CountText(Table, Classes, CentreState, count);
    return text;
}

} // namespace

std::optional<TNeighbourhoodTable> IsotropicTable(const TBirthSurvivalText& Text,
                                                  const TArrangementClasses& Classes) {
    TNeighbourhoodTable table;
    if (!AddTerms(Text.Birth, Classes, 0, table) ||
        !AddTerms(Text.Survival, Classes, TNeighbourhoodTable::Centre, table))
        return std::nullopt;
    return table;
}

std::string IsotropicText(const TNeighbourhoodTable& Table, const TArrangementClasses& Classes,
                          char Suffix) {
    // Appended, not added to a literal, for GCC 12's false -Wrestrict.
    std::string text = "B";
    text.append(HalfText(Table, Classes, 0))
        .append("/S")
        .append(HalfText(Table, Classes, TNeighbourhoodTable::Centre));
    if (Suffix != 0)
        text += Suffix;
    return text;
}
