#pragma once

#include "TColor.h"

#include <cstdint>
#include <vector>

// Anything other than a code that a grid cell can refer to; a view draws such a
// cell in the colour the object gives.
class TTesserineBase {
public:
    virtual ~TTesserineBase() = default;
    virtual TColor GetColor() const = 0;
};

struct TPoint {
    std::int32_t X = 0; // column
    std::int32_t Y = 0; // row

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// One colony of an Evolution model: its cells in the order it gained them,
// and its energy. Owned by the TEvolution that holds it in its colony list.
class TLiveObject : public TTesserineBase {
public:
    // Energy a colony starts with and gains with every cell.
    static constexpr std::int32_t EnergyGain = 500;

    TLiveObject(std::int32_t X, std::int32_t Y);

    void AddCell(std::int32_t X, std::int32_t Y);
    TPoint GetCell(int Index) const { return FCells[Index]; }
    int CellCount() const { return int(FCells.size()); }
    std::int32_t Energy() const { return FEnergy; }
    void SetEnergy(std::int32_t Value) { FEnergy = Value; }
    TColor GetColor() const override;

private:
    std::vector<TPoint> FCells;
    std::int32_t FEnergy;
    std::int32_t FEnergyGain;
};
