#pragma once

#include "TLiveObject.h"
#include "TMatrixManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A model in which each move drops a one-cell colony on a random Empty cell;
// touching colonies merge, grow, age and die. The colony list owns the
// colonies; grid cells refer to them.
class TEvolution : public TMatrixManager {
public:
    // Gives a uniform integer from 0 to Limit - 1. By default a generator
    // seeded afresh from the clock at every move; tests install their own.
    using TRandomSource = std::function<std::uint32_t(std::uint32_t Limit)>;

    TEvolution();
    ~TEvolution() override;
    const char* ClassName() const override { return "TEvolution"; }
    TModelKind Kind() const override { return TModelKind::Evolution; }

    void ClearMatrix(bool KeepHistory) override;
    void DoMove() override;

    std::vector<TLiveObject*> NeighbourColonies(int Row, int Col) const;
    void RebuildMatrix();
    // "74/76/25/1": the number of colonies of each size, the smallest size
    // first (ColonyCountsBySize gives the sizes too).
    std::string ColonyStatistics() const;
    // How many colonies there are of each size, by size in cells.
    std::map<int, int> ColonyCountsBySize() const;

    const std::vector<std::unique_ptr<TLiveObject>>& Colonies() const { return FColonies; }
    void SetRandomSource(TRandomSource Source);

private:
    using TColonies = std::vector<std::unique_ptr<TLiveObject>>;
    struct TSearch {
        bool Found = false;
        int Row = 0;
        int Col = 0;
        std::int64_t Draws = 0;
    };

    TSearch SearchEmptyCell(const TRandomSource& Random) const;
    void AgeColonies(std::int64_t Draws);
    void SeedColony(int Row, int Col, TColonies& Absorbed);
    void MergeColonies(const std::vector<TLiveObject*>& Block, int Row, int Col,
                       TColonies& Absorbed);

    TColonies FColonies;
    TRandomSource FRandomSource;
};
