#pragma once

#include "TMatrixManager.h"
#include "TMatrixPanel.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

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
