#include "TMatrixHistory.h"

#include "TBitPacking.h"

void TMatrixHistory::Clear() {
    FEntries.clear();
    FLastWalls.reset();
    FLastWallVersionKnown = false;
}

void TMatrixHistory::AppendText(std::string Matrix, std::int32_t MoveNumber, const TBitGrid& Grid) {
    const bool completeGrid = std::int64_t(Matrix.size()) == Grid.CellCount() &&
                              Grid.FirstInvalidPosition(Matrix) == Grid.CellCount();
    if (!completeGrid) {
        FEntries.push_back(TEntry{MoveNumber, 0, 0, {}, nullptr, std::move(Matrix)});
        return;
    }
    TBitGrid decoded;
    decoded.Reset(Grid.Rows(), Grid.Columns());
    decoded.Decode(Matrix);
    FEntries.push_back(
        TEntry{MoveNumber,
               Grid.Rows(),
               Grid.Columns(),
               TBitPacking::Pack(decoded.ActivePlane(), Grid.Rows(), Grid.Columns()),
               SharedWalls(TBitPacking::Pack(decoded.WallPlane(), Grid.Rows(), Grid.Columns())),
               {}});
    FLastWallVersionKnown = false;
}

void TMatrixHistory::AppendGrid(const TBitGrid& Grid, std::int32_t MoveNumber) {
    std::shared_ptr<const TBits> walls;
    if (FLastWalls && FLastWallVersionKnown && FLastWallVersion == Grid.WallVersion())
        walls = FLastWalls;
    else
        walls = SharedWalls(TBitPacking::Pack(Grid.WallPlane(), Grid.Rows(), Grid.Columns()));
    FLastWallVersion = Grid.WallVersion();
    FLastWallVersionKnown = true;
    FEntries.push_back(TEntry{MoveNumber,
                              Grid.Rows(),
                              Grid.Columns(),
                              TBitPacking::Pack(Grid.ActivePlane(), Grid.Rows(), Grid.Columns()),
                              walls,
                              {}});
}

std::shared_ptr<const TMatrixHistory::TBits> TMatrixHistory::SharedWalls(TBits Walls) {
    if (!FLastWalls || *FLastWalls != Walls)
        FLastWalls = std::make_shared<const TBits>(std::move(Walls));
    return FLastWalls;
}

void TMatrixHistory::RemoveLast() {
    if (!FEntries.empty())
        FEntries.pop_back();
}

THistoryEntry TMatrixHistory::Entry(std::size_t Index) const {
    const TEntry& entry = FEntries[Index];
    if (!entry.Walls)
        return THistoryEntry{entry.Text, entry.MoveNumber};
    const std::int64_t cells = std::int64_t(entry.Rows) * entry.Columns;
    std::string text(std::size_t(cells), '0');
    for (std::int64_t cell = 0; cell < cells; ++cell)
        text[std::size_t(cell)] = char('0' + TBitPacking::PackedBit(entry.Active, cell) +
                                       2 * TBitPacking::PackedBit(*entry.Walls, cell));
    return THistoryEntry{std::move(text), entry.MoveNumber};
}

bool TMatrixHistory::RestoreInto(std::size_t Index, TBitGrid& Grid) const {
    const TEntry& entry = FEntries[Index];
    if (!entry.Walls || entry.Rows != Grid.Rows() || entry.Columns != Grid.Columns())
        return false;
    Grid.ClearObjects();
    TBitPacking::Unpack(entry.Active, entry.Rows, entry.Columns, Grid.ActivePlane());
    TBitPacking::Unpack(*entry.Walls, entry.Rows, entry.Columns, Grid.ChangeWallPlane());
    return true;
}

std::size_t TMatrixHistory::MemoryBytes() const {
    std::size_t bytes = FEntries.capacity() * sizeof(TEntry);
    const TBits* lastWalls = nullptr;
    for (const TEntry& entry : FEntries) {
        bytes += entry.Active.capacity() * sizeof(TBitGrid::TWord) + entry.Text.capacity();
        if (entry.Walls && entry.Walls.get() != lastWalls) {
            bytes += entry.Walls->capacity() * sizeof(TBitGrid::TWord);
            lastWalls = entry.Walls.get();
        }
    }
    return bytes;
}
