#pragma once

#include "TBitGrid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One recorded state of the history: a PixelsMatrix string and the move number
// attached to it.
struct THistoryEntry {
    std::string Matrix;
    std::int32_t MoveNumber = 0;

    friend bool operator==(const THistoryEntry&, const THistoryEntry&) = default;
};

// The recorded states of a model, oldest first.
//
// A state that is a complete grid text costs one bit per cell: its Active
// cells packed without row padding, and its walls, which moves never change,
// shared with the entries before it that have the same walls. Any other text
// (a first state of other dimensions, a bad or empty text) is kept as it was
// given. Entries give back their exact text.
class TMatrixHistory {
public:
    void Clear();
    // Records a text; Grid gives the dimensions it is compressed for.
    void AppendText(std::string Matrix, std::int32_t MoveNumber, const TBitGrid& Grid);
    // Records the current grid; equal to AppendText(Grid.Encode(), ...).
    void AppendGrid(const TBitGrid& Grid, std::int32_t MoveNumber);
    void RemoveLast();

    std::size_t Count() const { return FEntries.size(); }
    THistoryEntry Entry(std::size_t Index) const;
    std::int32_t MoveNumber(std::size_t Index) const { return FEntries[Index].MoveNumber; }
    // Writes the entry into Grid without going through its text, when the
    // entry is a complete grid of Grid's dimensions; false otherwise.
    bool RestoreInto(std::size_t Index, TBitGrid& Grid) const;
    // Heap bytes held by the entries, counting each shared wall plane once.
    std::size_t MemoryBytes() const;

private:
    using TBits = std::vector<TBitGrid::TWord>;
    struct TEntry {
        std::int32_t MoveNumber = 0;
        std::int32_t Rows = 0;
        std::int32_t Columns = 0;
        TBits Active;
        std::shared_ptr<const TBits> Walls;
        std::string Text;
    };

    // The walls of the last entry when they equal Walls, else a new shared copy.
    std::shared_ptr<const TBits> SharedWalls(TBits Walls);

    std::vector<TEntry> FEntries;
    std::shared_ptr<const TBits> FLastWalls;
    // The grid wall version FLastWalls was last known to match.
    std::uint64_t FLastWallVersion = 0;
    bool FLastWallVersionKnown = false;
};
