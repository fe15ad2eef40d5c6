#pragma once

#include "GridSummary.h"
#include "TBitGrid.h"
#include "TCellShape.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Gathers what Identify reports of a cycle while its phases go by, one
// state after each move: the population's range and mean, the boxes, the
// cells changing a move (the heat), the mod and the canonical Wechsler code.
// The shapes of the phases are kept only while they are small, so that the
// comparisons stay cheap; past that the mod and the code are unknown.
class TCycleCollector {
public:
    // AllOrientations: whether the rule treats every rotation and reflection
    // of a pattern alike, so that a phase may match another turned.
    explicit TCycleCollector(bool AllOrientations) : FAllOrientations(AllOrientations) {}

    void Begin(std::int64_t Period);
    // Phase number Phase of the cycle, Free if nothing near it is an edge
    // or a wall.
    void AddPhase(const TBitGrid& Grid, const TGridSummary& Summary, bool Free);
    // The cells that changed in one move of the cycle.
    void AddHeat(std::int64_t ChangedCells) { FChangedCells += ChangedCells; }

    std::int64_t PopulationMin() const { return FPopulationMin; }
    std::int64_t PopulationMax() const { return FPopulationMax; }
    double PopulationMean() const;
    double Heat() const;
    // The box that holds every phase where they stand.
    const TCellRect& UnionBox() const { return FUnionBox; }
    // The widest and the tallest phase.
    int WidestPhase() const { return FWidest; }
    int TallestPhase() const { return FTallest; }
    // The first move after which the pattern repeats in some orientation;
    // nothing when the shapes were too large to keep.
    std::optional<std::int64_t> Mod() const;
    // The shortest, then smallest, Wechsler code over every phase and
    // orientation; empty when a phase was not free or too large.
    const std::string& BestCode() const { return FBestCode; }

private:
    bool KeepsShapes(const TCellRect& Box);
    void CompareWithFirstPhase(const TCellShape& Shape);
    void OfferCodes(const TCellShape& Shape);

    bool FAllOrientations;
    std::int64_t FPeriod = 0;
    std::int64_t FPhase = 0;
    std::int64_t FPopulationMin = 0;
    std::int64_t FPopulationMax = 0;
    std::int64_t FPopulationSum = 0;
    std::int64_t FChangedCells = 0;
    TCellRect FUnionBox;
    int FWidest = 0;
    int FTallest = 0;
    bool FShapesKept = true;
    bool FAllFree = true;
    std::int64_t FCellsVisited = 0;
    std::vector<TCellShape> FFirstPhase;
    std::optional<std::int64_t> FMod;
    std::string FBestCode;
};
