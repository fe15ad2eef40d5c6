#pragma once

#include "TCellRules.h"
#include "TMatrixManager.h"
#include "TMatrixPanel.h"
#include "TTopology.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

// Runs a test with the AVX2 kernels (where the processor has them) or with
// the portable ones, and restores the default after it.
class TKernelChoice {
public:
    explicit TKernelChoice(bool Vector) { TCellRules::UseVectorKernel(Vector); }
    ~TKernelChoice() { TCellRules::UseVectorKernel(true); }
};

#define SKIP_WITHOUT_AVX2(Vector)                                                                \
    if ((Vector) && !TCellRules::VectorKernelAvailable())                                        \
    GTEST_SKIP() << "this processor has no AVX2"

// A panel attached to a model that counts the redraws the model causes
// from now on.
class TRedrawCounter {
public:
    explicit TRedrawCounter(TMatrixManager& Model) {
        FPanel.SetOnMatrixChanged([this](TMatrixPanel&) { ++FCount; });
        FPanel.SetManager(&Model);
        FCount = 0;
    }
    int Count() const { return FCount; }
    void Reset() { FCount = 0; }
    TMatrixPanel& Panel() { return FPanel; }

private:
    TMatrixPanel FPanel;
    int FCount = 0;
};

// Gives the model the grid drawn by Lines (one string of digits per row).
inline void SetGrid(TMatrixManager& Model, const std::vector<std::string>& Lines) {
    Model.SetRows(int(Lines.size()));
    Model.SetColumns(Lines.empty() ? 0 : int(Lines[0].size()));
    std::string text;
    for (const std::string& line : Lines)
        text += line;
    Model.SetPixelsMatrix(text);
}

inline std::string Joined(const std::vector<std::string>& Lines) {
    std::string text;
    for (const std::string& line : Lines)
        text += line;
    return text;
}

// A random grid text: Active with the given chance, a few walls.
inline std::string RandomGridText(std::mt19937& Generator, int Rows, int Columns,
                                  double ActiveShare, double WallShare) {
    std::uniform_real_distribution<double> share(0.0, 1.0);
    std::string text(std::size_t(Rows) * Columns, '0');
    for (char& cell : text) {
        const double draw = share(Generator);
        cell = draw < WallShare ? '2' : draw < WallShare + ActiveShare ? '1' : '0';
    }
    return text;
}

// A topology with the name tests are named after.
struct TNamedTopology {
    const char* Name;
    TTopology Topology;
};

// Every kind of topology, the shifted and twisted ones in both directions.
inline const TNamedTopology NamedTopologies[] = {
    {"Plane", TTopology::Plane()},
    {"Torus", TTopology::Torus()},
    {"TorusShiftedAcross", TTopology::ShiftedTorus(3, 0)},
    {"TorusShiftedDown", TTopology::ShiftedTorus(0, -2)},
    {"KleinBottleTwistingRows", TTopology::KleinBottle(true)},
    {"KleinBottleTwistingColumns", TTopology::KleinBottle(false)},
    {"KleinBottleShiftedRows", TTopology::KleinBottle(true, true)},
    {"KleinBottleShiftedColumns", TTopology::KleinBottle(false, true)},
    {"CrossSurface", TTopology::CrossSurface()},
    {"Sphere", TTopology::Sphere()},
};

// A generation one cell at a time on a grid text, as the rules are defined:
// walls stay, every other cell is Active where NextState says so.
inline std::string CellByCellGeneration(const std::string& Grid, int Rows, int Columns,
                                        const std::function<bool(int Row, int Col)>& NextState) {
    std::string next(Grid.size(), '0');
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Columns; ++col) {
            const std::size_t at = std::size_t(row) * Columns + col;
            next[at] = Grid[at] == '2' ? '2' : NextState(row, col) ? '1' : '0';
        }
    return next;
}

// The 3 x 3 block around a cell of a grid text as its topology joins the
// edges, numbered as MAP rules number it (bit 8 the top-left cell, bit 0 the
// bottom-right one): a bit for each Active cell, none past a plane's edge.
inline unsigned BlockAt(const std::string& Grid, int Rows, int Columns, int Row, int Col,
                        const TTopology& Topology) {
    unsigned block = 0;
    for (int rowStep = -1; rowStep <= 1; ++rowStep)
        for (int colStep = -1; colStep <= 1; ++colStep) {
            const std::optional<TTopology::TCell> cell =
                Topology.Map(Row + rowStep, Col + colStep, Rows, Columns);
            const bool active = cell && Grid[std::size_t(cell->Row) * Columns + cell->Col] == '1';
            block = (block << 1) | (active ? 1u : 0u);
        }
    return block;
}

// The rules as they are defined, one cell at a time on the grid text.
inline int ReferenceNeighbours(const std::string& Grid, int Rows, int Columns, int Row, int Col) {
    int count = 0;
    for (int row = Row - 1; row <= Row + 1; ++row)
        for (int col = Col - 1; col <= Col + 1; ++col)
            if ((row != Row || col != Col) && row >= 0 && row < Rows && col >= 0 && col < Columns &&
                Grid[std::size_t(row) * Columns + col] == '1')
                ++count;
    return count;
}

inline std::string ReferenceMove(const std::string& Grid, int Rows, int Columns, bool Life) {
    std::string next;
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Columns; ++col) {
            const char cell = Grid[std::size_t(row) * Columns + col];
            const int n = ReferenceNeighbours(Grid, Rows, Columns, row, col);
            if (cell == '2')
                next += '2';
            else if (Life)
                next += n == 3 || (n == 2 && cell == '1') ? '1' : '0';
            else
                next += n % 2 == 1 ? '1' : '0';
        }
    return next;
}
