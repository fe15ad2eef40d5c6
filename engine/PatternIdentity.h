#pragma once

#include "TBitGrid.h"
#include "TCellRule.h"
#include "TSettleWatch.h"
#include "TTopology.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What a pattern becomes, as the window's Identify and the command line's
// --identify report it.
struct TIdentity {
    TSettleKind Result = TSettleKind::NoRepeat;
    std::int64_t Period = 0;
    int Dx = 0;
    int Dy = 0;
    // The speed of a spaceship as Life programs write it ("c/4 diagonal");
    // empty for anything else.
    std::string Speed;
    std::int64_t FromMove = 0;
    // Over the cycle; the last state's for "no repeat".
    std::int64_t PopulationMin = 0;
    std::int64_t PopulationMax = 0;
    double PopulationMean = 0;
    // The box holding every phase of an oscillator where they stand, the
    // widest and tallest phase of a spaceship, the last state's box for "no
    // repeat".
    int BoxWidth = 0;
    int BoxHeight = 0;
    // Moves after which the pattern repeats in some orientation (rotated or
    // reflected where the rule treats all of them alike); nothing where it
    // is unknown.
    std::optional<std::int64_t> Mod;
    // The mean number of cells changing a move over the cycle.
    double Heat = 0;
    // For the two-state rules of the Moore neighbourhood that treat all
    // orientations alike, when the object stays clear of edges and walls:
    // "xs4_33" for the block; empty otherwise.
    std::string Apgcode;
};

// The moves Identify makes when given no budget.
constexpr std::int64_t DefaultIdentifyMoves = 100000;

// Runs a copy of Grid by Rule on Topology from the state given (move 0)
// until the pattern settles or MaxMoves moves have gone by ("no repeat").
// KeepGoing, when given, is asked every few hundred moves with the move
// reached; false ends the search as if the budget had run out. Cycles of
// periods up to TSettleWatch::DefaultMaxPeriod are found.
TIdentity Identify(const TBitGrid& Grid, const TCellRule& Rule, const TTopology& Topology,
                   std::int64_t MaxMoves,
                   const std::function<bool(std::int64_t Move)>& KeepGoing = {});

// "c/4 diagonal", "2c/5 orthogonal", "c orthogonal", "(2,1)c/6": the
// displacement and period reduced by their common divisor.
std::string SpeedText(std::int64_t Period, int Dx, int Dy);

// "dies", "still life", "oscillator", "spaceship" or "no repeat".
std::string_view SettleKindWord(TSettleKind Kind);
