#include "CounterTexts.h"

#include "TEvolution.h"

std::string MovesCounterText(const TMatrixManager& Model) {
    return std::to_string(Model.MoveCount());
}

std::string ActivePixelsCounterText(const TMatrixManager& Model) {
    if (const auto* evolution = dynamic_cast<const TEvolution*>(&Model))
        return evolution->ColonyStatistics();
    return std::to_string(Model.ActivePixelsCount());
}
