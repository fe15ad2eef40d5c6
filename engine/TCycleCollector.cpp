#include "TCycleCollector.h"

#include "Apgcode.h"

#include <algorithm>

namespace {

// Shapes are kept while every phase fits in this many cells and the cells
// visited over the cycle (each phase in its eight orientations) stay below
// the budget: about a second of work at most.
constexpr std::int64_t LargestShapeCells = 1 << 16;
constexpr std::int64_t ShapeCellBudget = std::int64_t(1) << 26;

TCellRect Union(const TCellRect& First, const TCellRect& Second) {
    if (First.IsEmpty())
        return Second;
    const int top = std::min(First.Row, Second.Row);
    const int left = std::min(First.Col, Second.Col);
    const int bottom = std::max(First.Bottom(), Second.Bottom());
    const int right = std::max(First.Right(), Second.Right());
    return TCellRect{top, left, bottom - top, right - left};
}

} // namespace

void TCycleCollector::Begin(std::int64_t Period) {
    *this = TCycleCollector(FAllOrientations);
    FPeriod = Period;
}

void TCycleCollector::AddPhase(const TBitGrid& Grid, const TGridSummary& Summary, bool Free) {
    const std::int64_t population = PopulationIn(Grid, Summary.Box);
    if (FPhase == 0) {
        FPopulationMin = population;
        FPopulationMax = population;
    }
    FPopulationMin = std::min(FPopulationMin, population);
    FPopulationMax = std::max(FPopulationMax, population);
    FPopulationSum += population;
    FUnionBox = Union(FUnionBox, Summary.Box);
    FWidest = std::max(FWidest, Summary.Box.Columns);
    FTallest = std::max(FTallest, Summary.Box.Rows);
    FAllFree = FAllFree && Free;
    if (KeepsShapes(Summary.Box)) {
        const TCellShape shape = TCellShape::FromGrid(Grid, Summary.Box);
        CompareWithFirstPhase(shape);
        OfferCodes(shape);
    }
    ++FPhase;
}

bool TCycleCollector::KeepsShapes(const TCellRect& Box) {
    const std::int64_t cells = std::int64_t(Box.Rows) * Box.Columns;
    FCellsVisited += cells * TCellShape::OrientationCount;
    FShapesKept = FShapesKept && cells <= LargestShapeCells && FCellsVisited <= ShapeCellBudget;
    if (!FShapesKept) {
        FFirstPhase.clear();
        FBestCode.clear();
    }
    return FShapesKept;
}

// The mod divides the period, so only those phases are compared.
void TCycleCollector::CompareWithFirstPhase(const TCellShape& Shape) {
    const int orientations = FAllOrientations ? TCellShape::OrientationCount : 1;
    if (FPhase == 0) {
        for (int orientation = 0; orientation < orientations; ++orientation)
            FFirstPhase.push_back(Shape.Oriented(orientation));
        return;
    }
    if (FMod || FPeriod % FPhase != 0)
        return;
    if (std::find(FFirstPhase.begin(), FFirstPhase.end(), Shape) != FFirstPhase.end())
        FMod = FPhase;
}

void TCycleCollector::OfferCodes(const TCellShape& Shape) {
    if (!FAllFree) {
        FBestCode.clear();
        return;
    }
    for (int orientation = 0; orientation < TCellShape::OrientationCount; ++orientation) {
        std::string code = WechslerCode(Shape.Oriented(orientation));
        if (FBestCode.empty() || CodeComesFirst(code, FBestCode))
            FBestCode = std::move(code);
    }
}

double TCycleCollector::PopulationMean() const {
    return FPhase == 0 ? 0.0 : double(FPopulationSum) / double(FPhase);
}

double TCycleCollector::Heat() const {
    return FPeriod == 0 ? 0.0 : double(FChangedCells) / double(FPeriod);
}

std::optional<std::int64_t> TCycleCollector::Mod() const {
    if (!FShapesKept)
        return std::nullopt;
    return FMod ? *FMod : FPeriod;
}
