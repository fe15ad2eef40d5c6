#pragma once

#include "TCellRect.h"
#include "TEditHistory.h"
#include "TMatrixManager.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// One model as the Python module's Model shows it: owns the model, the undo
// history of its edits and its generation (the moves made since it was
// opened or made, less the steps back, 0 again after First, as the window's
// status bar counts them).
//
// The long operations (moves, Identify, a recording) run without the Python
// interpreter's lock, so another thread may reach the same model meanwhile;
// every operation therefore holds the model for its whole run, and one that
// finds it held is refused with ModelBusy rather than racing. Errors of the
// program pass on to the caller as the program raises them; the texts of
// this file are for what only a script can ask for (a region off the grid,
// a rule for a kind that follows none).
class TPythonModel {
public:
    explicit TPythonModel(std::unique_ptr<TMatrixManager> Model);
    TPythonModel(const TPythonModel&) = delete;
    TPythonModel& operator=(const TPythonModel&) = delete;

    // A Game of Life model with Rule on a plane of Rows × Columns, or a
    // Tesserine model for the parity rule, as a pattern with that rule
    // opens; Topology as the property grid takes it ("plane", "torus"...).
    static std::unique_ptr<TPythonModel> Create(int Rows, int Columns, const std::string& Rule,
                                                const std::string& Topology);

    // Holds the model for one operation; raises std::runtime_error
    // ModelBusy when another thread holds it.
    std::unique_lock<std::mutex> Hold();
    TMatrixManager& Model() { return *FModel; }
    TEditHistory& Edits() { return FEdits; }

    // The rule's text, nothing for an Evolution model, which follows none.
    std::optional<std::string> Rule() const;
    // Through the model's published Rule and Topology, with their errors.
    void SetRule(const std::string& Value);
    void SetTopology(const std::string& Value);

    std::int64_t Generation() const { return FGeneration; }
    void Moved(std::int64_t Moves) { FGeneration += Moves; }
    // Back and First as the window's buttons do them.
    void Back();
    void First();

    // The whole grid when Region is nothing; raises std::invalid_argument
    // for a region that does not lie inside the grid.
    TCellRect RegionOrGrid(const std::optional<TCellRect>& Region) const;

private:
    std::unique_ptr<TMatrixManager> FModel;
    TEditHistory FEdits;
    std::int64_t FGeneration = 0;
    std::mutex FInUse;
};

inline constexpr const char* ModelBusy = "The model is in use by another thread";
