#pragma once

#include <cstdint>

// One generation of a neighbour-count rule over a grid's bit planes, as the
// kernels of CellKernel.h take it: plain words and sizes, so that the
// kernels of every instruction set share no library code.
namespace CellKernel {

enum class TKernelKind { Parity, Life, Rule, Program };

// A node of a rule's decision diagram (TDecisionDiagram): the state of
// IfClear's node where the block's cell Cell (numbered as in Neighbours
// below, 4 for the cell itself) is Empty, of IfSet's where it is Active.
struct TDecisionNode {
    std::uint8_t Cell;
    std::uint16_t IfClear;
    std::uint16_t IfSet;
};

// A rule's program (TRuleProgram) works on registers, each a lane of cells.
// The kernel fills the first ones: the nine cells of the block (register n
// for block bit n, numbered as Neighbours below), the digits of the
// neighbour count, the next state by the job's Birth and Survival counts,
// and the two constants; each step then fills one more.
enum TRegister : std::uint16_t {
    OnesRegister = 9,
    TwosRegister,
    FoursRegister,
    EightsRegister,
    CountRuleRegister,
    EmptyRegister,
    ActiveRegister,
    FirstStepRegister
};

enum class TStepOperation : std::uint8_t {
    And,
    Or,
    AndNot, // A and not B
    Xor,
    Select, // A where C is clear, B where it is set
};

// Target becomes Operation on A and B (and C).
struct TProgramStep {
    TStepOperation Operation;
    std::uint16_t Target;
    std::uint16_t A;
    std::uint16_t B;
    std::uint16_t C;
};

// A program never needs more registers than this.
inline constexpr int MaxRegisters = 2048;
// The kernel runs a program over this many lanes at once.
inline constexpr int ProgramLanes = 16;

inline constexpr unsigned MooreNeighbours = 0x1EF;

// Every kernel lane holds at most this many words.
inline constexpr int MaxLaneWords = 4;

struct TKernelJob {
    TKernelKind Kind = TKernelKind::Life;
    // Neighbour counts of birth and survival (bit n for n neighbours), for Rule.
    unsigned Birth = 0;
    unsigned Survival = 0;
    // The neighbours that count for Rule, numbered as a 3 x 3 block: bit 8
    // the top-left cell, 7 top, 6 top-right, 5 left, 3 right, 2 bottom-left,
    // 1 bottom and 0 bottom-right (bit 4, the cell itself, is ignored).
    unsigned Neighbours = MooreNeighbours;
    // The steps of Program, the number of registers they use, the register
    // that ends with the next state, and whether they read the count's
    // digits or CountRuleRegister (which then the kernel fills).
    const TProgramStep* Steps = nullptr;
    int StepCount = 0;
    int RegisterCount = 0;
    int ResultRegister = 0;
    bool UsesCounts = false;
    // Bit n set where the steps read register n (of the first sixteen).
    unsigned InputRegisters = 0;
    // Room for RegisterCount registers of ProgramLanes lanes, aligned to
    // 64 bytes.
    std::uint64_t* Registers = nullptr;
    // The cells around the grid, as its topology joins the edges: the rows
    // above the first and below the last in padded form (PaddedWords words,
    // the cell left of column 0 in the top bit of the first word), and for
    // each row the cells left of column 0 and right of the last column.
    // Each is nullptr where those cells are all Empty.
    const std::uint64_t* RowAbove = nullptr;
    const std::uint64_t* RowBelow = nullptr;
    const std::uint8_t* LeftCells = nullptr;
    const std::uint8_t* RightCells = nullptr;
    int Rows = 0;
    int Columns = 0;
    int Words = 0;
    std::uint64_t LastWordMask = 0;
    const std::uint64_t* Active = nullptr;
    const std::uint64_t* Wall = nullptr;
    std::uint64_t* Next = nullptr;
    // Words of one padded row: the row rounded up to whole lanes and two more.
    int PaddedWords = 0;
    // Four padded rows.
    std::uint64_t* Scratch = nullptr;
};

// The kernels of each instruction set.
void RunPortable(const TKernelJob& Job);
void RunAvx2(const TKernelJob& Job);

} // namespace CellKernel
