#include "TLifeRule.h"

#include <array>
#include <cctype>

namespace {

constexpr std::array<TNamedLifeRule, 10> NamedRules{{
    {"Life", "B3/S23"},
    {"HighLife", "B36/S23"},
    {"Seeds", "B2/S"},
    {"Day & Night", "B3678/S34678"},
    {"Life without Death", "B3/S012345678"},
    {"Morley", "B368/S245"},
    {"Replicator", "B1357/S1357"},
    {"Maze", "B3/S12345"},
    {"Diamoeba", "B35678/S5678"},
    {"2\u00d72", "B36/S125"},
}};

// Takes the digits at the start of Text into Set; false for a digit seen twice.
bool TakeCounts(std::string_view& Text, unsigned& Set) {
    while (!Text.empty() && Text.front() >= '0' && Text.front() <= '8') {
        const unsigned bit = 1u << (Text.front() - '0');
        if ((Set & bit) != 0)
            return false;
        Set |= bit;
        Text.remove_prefix(1);
    }
    return true;
}

bool TakeLetter(std::string_view& Text, char Letter) {
    if (Text.empty() || std::toupper(static_cast<unsigned char>(Text.front())) != Letter)
        return false;
    Text.remove_prefix(1);
    return true;
}

bool TakeSlash(std::string_view& Text) {
    if (Text.empty() || Text.front() != '/')
        return false;
    Text.remove_prefix(1);
    return true;
}

void AppendCounts(std::string& Text, unsigned Set) {
    for (int count = 0; count <= 8; ++count)
        if (((Set >> count) & 1) != 0)
            Text += char('0' + count);
}

} // namespace

std::optional<TLifeRule> TLifeRule::Parse(std::string_view Text) {
    unsigned birth = 0;
    unsigned survival = 0;
    const bool lettered = TakeLetter(Text, 'B');
    const bool read = lettered ? TakeCounts(Text, birth) && TakeSlash(Text) &&
                                     TakeLetter(Text, 'S') && TakeCounts(Text, survival)
                               : TakeCounts(Text, survival) && TakeSlash(Text) &&
                                     TakeCounts(Text, birth);
    if (!read || !Text.empty())
        return std::nullopt;
    return TLifeRule(birth, survival);
}

std::string TLifeRule::Text() const {
    std::string text = "B";
    AppendCounts(text, FBirth);
    text += "/S";
    AppendCounts(text, FSurvival);
    return text;
}

std::span<const TNamedLifeRule> NamedLifeRules() {
    return NamedRules;
}
