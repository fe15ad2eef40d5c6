#include "TMoveStatistics.h"

#include "FileReplacement.h"
#include "TEvolution.h"

namespace {
const TEvolution* EvolutionOf(const TMatrixManager& Model) {
    return dynamic_cast<const TEvolution*>(&Model);
}
} // namespace

TMoveStatistics::TMoveStatistics(const TMatrixManager& Model)
    : FColumnNames(EvolutionOf(Model) ? std::vector<std::string>{"Colonies", "Colony cells"}
                                      : std::vector<std::string>{"Active Pixels"}) {
    Append(Model);
}

void TMoveStatistics::Moved(const TMatrixManager& Model) {
    Append(Model);
}

void TMoveStatistics::SteppedBack(const TMatrixManager& Model) {
    if (SampleCount() > 1)
        FValues.resize(FValues.size() - FColumnNames.size());
    Edited(Model);
}

void TMoveStatistics::Restarted(const TMatrixManager& Model) {
    FValues.clear();
    Append(Model);
}

void TMoveStatistics::Edited(const TMatrixManager& Model) {
    FValues.resize(FValues.size() - FColumnNames.size());
    Append(Model);
}

void TMoveStatistics::Append(const TMatrixManager& Model) {
    if (const TEvolution* evolution = EvolutionOf(Model)) {
        std::int32_t cells = 0;
        for (const auto& colony : evolution->Colonies())
            cells += colony->CellCount();
        FValues.push_back(std::int32_t(evolution->Colonies().size()));
        FValues.push_back(cells);
    } else {
        FValues.push_back(Model.ActivePixelsCount());
    }
}

std::string TMoveStatistics::Csv() const {
    std::string text = "Move";
    for (const std::string& name : FColumnNames)
        text += ',' + name;
    text += '\n';
    for (std::size_t generation = 0; generation < SampleCount(); ++generation) {
        text += std::to_string(generation);
        for (std::size_t column = 0; column < FColumnNames.size(); ++column)
            text += ',' + std::to_string(Value(generation, column));
        text += '\n';
    }
    return text;
}

void TMoveStatistics::SaveCsv(const std::string& FileName) const {
    ReplaceFile(FileName, Csv());
}
