#pragma once

#include "TBitGrid.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

class TMatrixManager;

// Undo and Redo of the hand edits of every model: drawing strokes, the
// selection commands, paste, random fill, Clear, and inspector edits that
// change the grid (Rows, Columns, PixelsMatrix; undoing a size sets the size
// back, then the cells). Owned by the window; the
// models are not owned and must outlive it.
//
// Each step keeps the cells the grid held before its edit, as the grid's two
// bit planes. An edit can be undone only while the grid is exactly as the
// edits left it: anything else that changes the grid (a move, Back, First)
// makes the model's steps stale, and they are dropped at the
// next edit, undo or redo of that model, which then reports it. So an undo
// never makes a grid that was never there. Undo and Redo write the cells back
// through TMatrixManager::EditCells, so the restored grid becomes the first
// state, as any edit does, and Back and First keep their meaning. A colony
// of an Evolution grid is not a cell code: undoing writes codes only, and the
// colonies come back from the model's list at its next move.
//
// The steps of all models together keep to MaxSteps and to a memory budget;
// the oldest steps go first. Nothing here raises.
class TEditHistory {
public:
    static constexpr std::size_t MaxSteps = 100;
    // Room for 64 snapshots of the largest grid (4 MiB of bit planes each).
    static constexpr std::size_t DefaultMemoryBudget = std::size_t(256) << 20;

    // What an edit, undo or redo did to the model's earlier steps.
    enum class TOutcome { Done, Nothing, StaleDropped };

    // Runs Change, which edits Model's grid, as one step. A change that
    // leaves the grid as it was records nothing. StaleDropped when the
    // model's earlier steps were dropped first.
    TOutcome Edit(TMatrixManager& Model, const std::function<void()>& Change);
    // A drawing stroke, from the press to the release of the mouse button,
    // is one step: Begin keeps the cells, End records the step if the grid
    // changed meanwhile.
    TOutcome BeginStroke(TMatrixManager& Model);
    void EndStroke(TMatrixManager& Model);

    TOutcome Undo(TMatrixManager& Model);
    TOutcome Redo(TMatrixManager& Model);
    bool CanUndo(const TMatrixManager& Model) const;
    bool CanRedo(const TMatrixManager& Model) const;
    // Drops the model's steps when its grid changed since; true if it did.
    bool DropStale(const TMatrixManager& Model);
    // Forgets a model that is about to be destroyed.
    void Forget(const TMatrixManager& Model);

    void SetMemoryBudget(std::size_t Bytes);
    std::size_t MemoryBytes() const { return FBytes; }
    std::size_t StepCount() const;

private:
    struct TSnapshot {
        TBitGrid Cells;
        std::uint64_t Order = 0;
        std::size_t Bytes() const;
    };
    struct TModelSteps {
        std::deque<TSnapshot> Undo;
        std::deque<TSnapshot> Redo;
        // The grid's change count and size when the steps were last made
        // current.
        std::uint64_t CurrentAt = 0;
        int Rows = 0;
        int Columns = 0;
    };

    TSnapshot Take(const TMatrixManager& Model);
    bool IsCurrent(const TMatrixManager& Model) const;
    void MakeCurrent(const TMatrixManager& Model, TModelSteps& Steps);
    // Writes the last step of From into Model and keeps what it replaced as
    // the last step of To.
    void Swap(TMatrixManager& Model, std::deque<TSnapshot>& From, std::deque<TSnapshot>& To);
    void Push(std::deque<TSnapshot>& Steps, TSnapshot Snapshot);
    void ClearSteps(std::deque<TSnapshot>& Steps);
    void KeepWithinLimits();

    std::map<const TMatrixManager*, TModelSteps> FModels;
    // The stroke under way: its model and the cells before it.
    const TMatrixManager* FStrokeModel = nullptr;
    TSnapshot FStrokeStart;
    std::uint64_t FNextOrder = 0;
    std::size_t FBytes = 0;
    std::size_t FMemoryBudget = DefaultMemoryBudget;
};
