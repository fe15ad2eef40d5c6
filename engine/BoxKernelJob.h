#pragma once

#include <cstdint>

// One move of a rule that counts the Active cells of the square of side
// 2R+1 around each cell, as the vector kernel takes it: plain words and
// sizes, so that the kernel compiled for AVX2 shares no library code with
// the rest of the program.
//
// The kernel counts in 8-bit or 16-bit lanes. Its running sums along a row
// wrap around, but the difference of two of them is still the count as long
// as every count fits in the lane: the square holds at most MaxCells cells,
// and at most MaxByteCells for byte lanes.
namespace BoxKernel {

inline constexpr int MaxCells = 65535;
inline constexpr int MaxByteCells = 255;
// Rules with more runs of counts than this are left to the scalar kernel.
inline constexpr int MaxRuns = 16;

// The whole-square counts (the cell itself included) First to First + Width.
struct TCountRun {
    std::uint16_t First;
    std::uint16_t Width;
};

struct TBoxJob {
    // Rows + 2 Range rows of HaloColumns cells (Columns + 2 Range), a bit
    // each, in HaloWords words a row whose bits past the last column are
    // clear: the grid with the cells its topology joins around it.
    const std::uint64_t* Halo = nullptr;
    int HaloColumns = 0;
    int HaloWords = 0;
    int Rows = 0;
    int Columns = 0;
    int Range = 0;
    const std::uint64_t* Active = nullptr;
    const std::uint64_t* Wall = nullptr;
    int Words = 0;
    std::uint64_t LastWordMask = 0;
    std::uint64_t* Next = nullptr;
    // The counts at which an Empty cell becomes Active, and those at which
    // an Active one stays Active.
    const TCountRun* Birth = nullptr;
    int BirthRuns = 0;
    const TCountRun* Survival = nullptr;
    int SurvivalRuns = 0;
    // ScratchSize(HaloColumns) values of scratch space.
    std::uint16_t* Scratch = nullptr;
};

// Room for the column sums and the running sums, with the slack that whole
// vectors read past the last column.
inline int ScratchSize(int HaloColumns) {
    return 2 * (HaloColumns + 128);
}

void RunAvx2(const TBoxJob& Job);

} // namespace BoxKernel
