#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TMatrixManager;

// The population of one model at every generation since it was opened: the
// Active Pixels, or for an Evolution model the number of colonies and of
// colony cells. Generation 0 is the grid as opened; each move adds one
// generation, a step back removes the last one, and returning to the first
// state (First, Clear) starts again from 0. A hand edit changes the values
// of the generation shown. The generation is the window's move count for
// every kind of model, also for a Game of Life model whose Moves counter
// stays 0.
//
// A sample costs four bytes per value, so a recording of millions of moves
// stays small. Nothing here raises but the CSV save (EFileReplaceError).
class TMoveStatistics {
public:
    explicit TMoveStatistics(const TMatrixManager& Model);

    void Moved(const TMatrixManager& Model);
    void SteppedBack(const TMatrixManager& Model);
    void Restarted(const TMatrixManager& Model);
    void Edited(const TMatrixManager& Model);

    std::int64_t Generation() const { return std::int64_t(SampleCount()) - 1; }
    std::size_t SampleCount() const { return FValues.size() / FColumnNames.size(); }
    // "Active Pixels", or "Colonies" and "Colony cells".
    const std::vector<std::string>& ColumnNames() const { return FColumnNames; }
    std::int32_t Value(std::size_t Generation, std::size_t Column) const {
        return FValues[Generation * FColumnNames.size() + Column];
    }

    // "Move" and the column names as a header line, then a line per
    // generation: the generation and its values, separated by commas.
    std::string Csv() const;
    void SaveCsv(const std::string& FileName) const;

private:
    void Append(const TMatrixManager& Model);

    std::vector<std::string> FColumnNames;
    std::vector<std::int32_t> FValues;
};
