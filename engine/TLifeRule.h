#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// A rule of the Game of Life's family: the neighbour counts (0 to 8) at
// which an Empty cell becomes Active (birth) and an Active cell stays Active
// (survival). Its text is "B<digits>/S<digits>" with the digits ascending,
// as Life programs write it: B3/S23 for the Game of Life.
class TLifeRule {
public:
    // Bit n of each set stands for n neighbours.
    constexpr TLifeRule(unsigned Birth, unsigned Survival)
        : FBirth(Birth & AllCounts), FSurvival(Survival & AllCounts) {}

    static constexpr TLifeRule Life() { return TLifeRule(1u << 3, (1u << 2) | (1u << 3)); }
    // Birth and survival on an odd count: the Tesserine model's parity rule.
    static constexpr TLifeRule Parity() { return TLifeRule(OddCounts, OddCounts); }

    // Reads "B3/S23" in either letter case, or the older survival-first
    // form "23/3"; the digits may stand in any order, each at most once.
    // Nothing for any other text.
    static std::optional<TLifeRule> Parse(std::string_view Text);
    std::string Text() const;

    unsigned Birth() const { return FBirth; }
    unsigned Survival() const { return FSurvival; }
    bool BornWith(int Count) const { return ((FBirth >> Count) & 1) != 0; }
    bool SurvivesWith(int Count) const { return ((FSurvival >> Count) & 1) != 0; }
    friend bool operator==(const TLifeRule&, const TLifeRule&) = default;

private:
    static constexpr unsigned AllCounts = 0x1FF;
    static constexpr unsigned OddCounts = (1u << 1) | (1u << 3) | (1u << 5) | (1u << 7);

    unsigned FBirth;
    unsigned FSurvival;
};

// A rule with the name Life programs know it by (the same in every language).
struct TNamedLifeRule {
    std::string_view Name;
    std::string_view Rule;
};

// Life, HighLife, Seeds, Day & Night, Life without Death, Morley,
// Replicator, Maze, Diamoeba and 2×2, in that order.
std::span<const TNamedLifeRule> NamedLifeRules();
