#include "TLiveObject.h"

#include <algorithm>
#include <limits>

TLiveObject::TLiveObject(std::int32_t X, std::int32_t Y)
    : FCells{TPoint{X, Y}}, FEnergy(EnergyGain), FEnergyGain(EnergyGain) {}

void TLiveObject::AddCell(std::int32_t X, std::int32_t Y) {
    FCells.push_back(TPoint{X, Y});
    // Energy only ever reaches the limit when set there from outside; it
    // stays there rather than wrap round to a negative value.
    FEnergy = std::int32_t(std::min<std::int64_t>(std::int64_t(FEnergy) + FEnergyGain,
                                                  std::numeric_limits<std::int32_t>::max()));
}

TColor TLiveObject::GetColor() const {
    switch (CellCount()) {
    case 1:
        return clGreen;
    case 2:
        return clMaroon;
    case 3:
        return clRed;
    case 4:
        return clBlue;
    default:
        return clFuchsia;
    }
}
