#pragma once

// The neighbour-count kernels, written once over a lane type: a GCC vector of
// 64-bit words (two words for the portable kernel, four for the AVX2 one).
// Each translation unit that includes this header instantiates the kernels
// for a lane type of its own, compiled for its own instruction set; so the
// header holds only templates on the lane type and uses no library code that
// another unit could share in a different instruction set.
//
// A row is read through a padded copy: one word before the row (whose top
// bit is the cell left of column 0), the row's words, and zero words up to
// a whole number of lanes plus one (whose bit past the last column is the
// cell right of it). The cells past the edges are those that the job gives
// for the grid's topology: Empty on a plane, the other edge's on a torus.

#include "CellKernelJob.h"

#include <cstdint>
#include <cstring>

namespace CellKernel {

template <typename TLane> constexpr int LaneWords = int(sizeof(TLane) / sizeof(std::uint64_t));

template <typename TLane> inline TLane Broadcast(std::uint64_t Word) {
    TLane lane;
    for (int index = 0; index < LaneWords<TLane>; ++index)
        lane[index] = Word;
    return lane;
}

template <typename TLane> inline TLane Load(const std::uint64_t* Words) {
    TLane lane;
    std::memcpy(&lane, Words, sizeof lane);
    return lane;
}

template <typename TLane> inline void Store(std::uint64_t* Words, TLane Lane) {
    std::memcpy(Words, &Lane, sizeof Lane);
}

// The cells at column - 1 and column + 1, lined up on each cell.
template <typename TLane> inline TLane FromLeft(const std::uint64_t* Words) {
    return (Load<TLane>(Words) << 1) | (Load<TLane>(Words - 1) >> 63);
}

template <typename TLane> inline TLane FromRight(const std::uint64_t* Words) {
    return (Load<TLane>(Words) >> 1) | (Load<TLane>(Words + 1) << 63);
}

template <typename TLane> inline TLane Majority(TLane A, TLane B, TLane C) {
    return (A & B) | (C & (A ^ B));
}

// Bit-sliced sums of the eight neighbours of the cells of one lane.
template <typename TLane> struct TCounts {
    // The neighbour count's binary digits; Eights is set only for a count
    // of eight, where the other three are clear.
    TLane Ones, Twos, Fours, Eights;
};

template <typename TLane> struct TNeighbours {
    TLane UpLeft, Up, UpRight, Left, Right, DownLeft, Down, DownRight;
};

template <typename TLane>
inline TNeighbours<TLane> NeighboursAt(const std::uint64_t* Up, const std::uint64_t* Middle,
                                       const std::uint64_t* Down) {
    return {FromLeft<TLane>(Up),     Load<TLane>(Up),          FromRight<TLane>(Up),
            FromLeft<TLane>(Middle), FromRight<TLane>(Middle), FromLeft<TLane>(Down),
            Load<TLane>(Down),       FromRight<TLane>(Down)};
}

template <typename TLane> inline TLane Parity(const TNeighbours<TLane>& Cells) {
    return Cells.UpLeft ^ Cells.Up ^ Cells.UpRight ^ Cells.Left ^ Cells.Right ^ Cells.DownLeft ^
           Cells.Down ^ Cells.DownRight;
}

// Each row of three (two in the middle) is summed into a ones and a twos
// digit; the ones of the rows give the count's ones and a carry, and the
// four twos-weighted digits (the rows' twos and the carry) sum into the rest.
template <typename TLane> inline TCounts<TLane> CountsOf(const TNeighbours<TLane>& Cells) {
    const TLane upOnes = Cells.UpLeft ^ Cells.Up ^ Cells.UpRight;
    const TLane upTwos = Majority(Cells.UpLeft, Cells.Up, Cells.UpRight);
    const TLane downOnes = Cells.DownLeft ^ Cells.Down ^ Cells.DownRight;
    const TLane downTwos = Majority(Cells.DownLeft, Cells.Down, Cells.DownRight);
    const TLane middleOnes = Cells.Left ^ Cells.Right;
    const TLane middleTwos = Cells.Left & Cells.Right;
    const TLane onesCarry = Majority(upOnes, downOnes, middleOnes);
    const TLane pairA = upTwos ^ downTwos;
    const TLane pairACarry = upTwos & downTwos;
    const TLane pairB = middleTwos ^ onesCarry;
    const TLane pairBCarry = middleTwos & onesCarry;
    return {upOnes ^ downOnes ^ middleOnes, pairA ^ pairB,
            pairACarry ^ pairBCarry ^ (pairA & pairB), pairACarry & pairBCarry};
}

// A total of exactly two or three has a twos sum of one, without carries.
template <typename TLane> inline TLane Life(const TNeighbours<TLane>& Cells, TLane Alive) {
    const TLane upOnes = Cells.UpLeft ^ Cells.Up ^ Cells.UpRight;
    const TLane upTwos = Majority(Cells.UpLeft, Cells.Up, Cells.UpRight);
    const TLane downOnes = Cells.DownLeft ^ Cells.Down ^ Cells.DownRight;
    const TLane downTwos = Majority(Cells.DownLeft, Cells.Down, Cells.DownRight);
    const TLane middleOnes = Cells.Left ^ Cells.Right;
    const TLane middleTwos = Cells.Left & Cells.Right;
    const TLane ones = upOnes ^ downOnes ^ middleOnes;
    const TLane onesCarry = Majority(upOnes, downOnes, middleOnes);
    const TLane pairA = upTwos ^ downTwos;
    const TLane pairACarry = upTwos & downTwos;
    const TLane pairB = middleTwos ^ onesCarry;
    const TLane pairBCarry = middleTwos & onesCarry;
    const TLane twosIsOne = (pairA ^ pairB) & ~(pairACarry | pairBCarry);
    return twosIsOne & (ones | Alive);
}

// The rule as a table: for each count n the next state is one of four
// values, never (0), always (1), Alive (survival only) or not Alive (birth
// only). The table holds the four values of the current lane in Slots and,
// for each count, where its value lies, so that a count's value is one load
// instead of a computation; a tree of selections on the count's digits
// (Ones, then Twos, then Fours) then picks the value of each cell's count,
// and a count of eight corrects the value of a count of zero.
template <typename TLane> struct TRuleTable {
    TLane Slots[4];
    const TLane* Leaf[9];
};

template <typename TLane> void FillRuleTable(const TKernelJob& Job, TRuleTable<TLane>& Table) {
    Table.Slots[0] = Broadcast<TLane>(0);
    Table.Slots[1] = Broadcast<TLane>(~std::uint64_t(0));
    for (int count = 0; count <= 8; ++count) {
        const bool born = ((Job.Birth >> count) & 1) != 0;
        const bool survives = ((Job.Survival >> count) & 1) != 0;
        Table.Leaf[count] = &Table.Slots[born == survives ? int(born) : survives ? 2 : 3];
    }
}

template <typename TLane> inline TLane Select(TLane Selector, TLane IfClear, TLane IfSet) {
    return IfClear ^ (Selector & (IfClear ^ IfSet));
}

template <typename TLane, bool UsesEight>
inline TLane RuleOf(const TNeighbours<TLane>& Cells, TLane Alive, TRuleTable<TLane>& Table) {
    const TCounts<TLane> counts = CountsOf(Cells);
    Table.Slots[2] = Alive;
    Table.Slots[3] = ~Alive;
    const TLane* const* leaf = Table.Leaf;
    const TLane low0 = Select(counts.Ones, *leaf[0], *leaf[1]);
    const TLane low1 = Select(counts.Ones, *leaf[2], *leaf[3]);
    const TLane high0 = Select(counts.Ones, *leaf[4], *leaf[5]);
    const TLane high1 = Select(counts.Ones, *leaf[6], *leaf[7]);
    TLane next =
        Select(counts.Fours, Select(counts.Twos, low0, low1), Select(counts.Twos, high0, high1));
    if constexpr (UsesEight)
        next ^= counts.Eights & (*leaf[8] ^ *leaf[0]);
    return next;
}

// Copies a row into its padded form (Padded holds Job.PaddedWords words).
template <typename TLane> void PadRow(const TKernelJob& Job, int Row, std::uint64_t* Padded) {
    if (Row < 0 || Row >= Job.Rows) {
        const std::uint64_t* halo = Row < 0 ? Job.RowAbove : Job.RowBelow;
        for (int word = 0; word < Job.PaddedWords; ++word)
            Padded[word] = halo != nullptr ? halo[word] : 0;
        return;
    }
    for (int word = Job.Words + 1; word < Job.PaddedWords; ++word)
        Padded[word] = 0;
    const std::uint64_t* source = Job.Active + std::int64_t(Row) * Job.Words;
    std::memcpy(Padded + 1, source, sizeof(std::uint64_t) * std::size_t(Job.Words));
    Padded[0] = Job.LeftCells != nullptr ? std::uint64_t(Job.LeftCells[Row]) << 63 : 0;
    if (Job.RightCells != nullptr)
        Padded[1 + Job.Columns / 64] |= std::uint64_t(Job.RightCells[Row]) << (Job.Columns % 64);
}

// Row's next states from Out: walls stay Empty, padding bits clear.
inline void WriteNextRow(const TKernelJob& Job, int Row, const std::uint64_t* Out) {
    const std::uint64_t* wall = Job.Wall + std::int64_t(Row) * Job.Words;
    std::uint64_t* next = Job.Next + std::int64_t(Row) * Job.Words;
    for (int word = 0; word < Job.Words; ++word)
        next[word] = Out[word] & ~wall[word];
    next[Job.Words - 1] &= Job.LastWordMask;
}

// RowRule(Row, Up, Middle, Down) is given the padded rows above, of and
// below each row in turn.
template <typename TLane, typename TRowRule>
void RunRowByRow(const TKernelJob& Job, TRowRule RowRule) {
    std::uint64_t* rows[3] = {Job.Scratch, Job.Scratch + Job.PaddedWords,
                              Job.Scratch + 2 * Job.PaddedWords};
    PadRow<TLane>(Job, -1, rows[0]);
    PadRow<TLane>(Job, 0, rows[1]);
    for (int row = 0; row < Job.Rows; ++row) {
        PadRow<TLane>(Job, row + 1, rows[2]);
        RowRule(row, rows[0], rows[1], rows[2]);
        std::uint64_t* done = rows[0];
        rows[0] = rows[1];
        rows[1] = rows[2];
        rows[2] = done;
    }
}

// CellRule(Neighbours, Alive) gives the next states of a lane.
template <typename TLane, typename TCellRule>
void RunRows(const TKernelJob& Job, TCellRule CellRule) {
    std::uint64_t* out = Job.Scratch + 3 * Job.PaddedWords;
    RunRowByRow<TLane>(Job, [&Job, CellRule, out](int Row, const std::uint64_t* Up,
                                                  const std::uint64_t* Middle,
                                                  const std::uint64_t* Down) {
        for (int word = 0; word < Job.Words; word += LaneWords<TLane>) {
            const TNeighbours<TLane> cells =
                NeighboursAt<TLane>(Up + 1 + word, Middle + 1 + word, Down + 1 + word);
            Store(out + word, CellRule(cells, Load<TLane>(Middle + 1 + word)));
        }
        WriteNextRow(Job, Row, out);
    });
}

// The neighbours that do not count for the job's rule become Empty.
template <typename TLane> struct TNeighbourMask {
    TNeighbours<TLane> Lanes;

    explicit TNeighbourMask(unsigned Neighbours) {
        const auto lane = [Neighbours](int Bit) {
            return Broadcast<TLane>(((Neighbours >> Bit) & 1) != 0 ? ~std::uint64_t(0) : 0);
        };
        Lanes = {lane(8), lane(7), lane(6), lane(5), lane(3), lane(2), lane(1), lane(0)};
    }

    TNeighbours<TLane> Applied(const TNeighbours<TLane>& Cells) const {
        return {Cells.UpLeft & Lanes.UpLeft,   Cells.Up & Lanes.Up,
                Cells.UpRight & Lanes.UpRight, Cells.Left & Lanes.Left,
                Cells.Right & Lanes.Right,     Cells.DownLeft & Lanes.DownLeft,
                Cells.Down & Lanes.Down,       Cells.DownRight & Lanes.DownRight};
    }
};

template <typename TLane> void RunRuleTable(const TKernelJob& Job, TRuleTable<TLane>& Table) {
    if (Job.Neighbours != MooreNeighbours) {
        const TNeighbourMask<TLane> mask(Job.Neighbours);
        RunRows<TLane>(Job, [&Table, &mask](const TNeighbours<TLane>& Cells, TLane Alive) {
            return RuleOf<TLane, false>(mask.Applied(Cells), Alive, Table);
        });
        return;
    }
    // Most rules treat eight neighbours as they treat none; those skip the
    // correction.
    if (Table.Leaf[8] != Table.Leaf[0])
        RunRows<TLane>(Job, [&Table](const TNeighbours<TLane>& Cells, TLane Alive) {
            return RuleOf<TLane, true>(Cells, Alive, Table);
        });
    else
        RunRows<TLane>(Job, [&Table](const TNeighbours<TLane>& Cells, TLane Alive) {
            return RuleOf<TLane, false>(Cells, Alive, Table);
        });
}

// The registers of one lane of a program's batch of lanes.
template <typename TLane> struct TLaneRegisters {
    TLane* First;
    unsigned Read;
    void Set(int Register, TLane Value) const {
        if (((Read >> Register) & 1) != 0)
            First[Register * ProgramLanes] = Value;
    }
};

// A program runs step by step over a batch of ProgramLanes lanes, gathered
// from as many rows as they take, so that each step is one loop without
// branches over many lanes: the kernel fills the lanes' first registers
// (those the program reads), each step fills one more in every lane, and
// the result register holds the next states.
template <typename TLane> class TProgramBatch {
public:
    TProgramBatch(const TKernelJob& Job, TRuleTable<TLane>& Table)
        : FJob(Job), FTable(Table), FRegisters(reinterpret_cast<TLane*>(Job.Registers)) {}

    void Add(int Row, int Word, const TNeighbours<TLane>& Cells, TLane Alive) {
        if (FLanes == ProgramLanes)
            Run();
        FRows[FLanes] = Row;
        FWords[FLanes] = Word;
        const TLaneRegisters<TLane> inputs{FRegisters + FLanes, FJob.InputRegisters};
        inputs.Set(8, Cells.UpLeft);
        inputs.Set(7, Cells.Up);
        inputs.Set(6, Cells.UpRight);
        inputs.Set(5, Cells.Left);
        inputs.Set(4, Alive);
        inputs.Set(3, Cells.Right);
        inputs.Set(2, Cells.DownLeft);
        inputs.Set(1, Cells.Down);
        inputs.Set(0, Cells.DownRight);
        inputs.Set(EmptyRegister, Broadcast<TLane>(0));
        inputs.Set(ActiveRegister, Broadcast<TLane>(~std::uint64_t(0)));
        if (FJob.UsesCounts) {
            const TCounts<TLane> counts = CountsOf(Cells);
            inputs.Set(OnesRegister, counts.Ones);
            inputs.Set(TwosRegister, counts.Twos);
            inputs.Set(FoursRegister, counts.Fours);
            inputs.Set(EightsRegister, counts.Eights);
            inputs.Set(CountRuleRegister, RuleOf<TLane, true>(Cells, Alive, FTable));
        }
        ++FLanes;
    }

    // Runs the program on the lanes gathered and writes their next states.
    void Run() {
        const int lanes = FLanes;
        for (int index = 0; index < FJob.StepCount; ++index) {
            const TProgramStep& step = FJob.Steps[index];
            TLane* const target = FRegisters + step.Target * ProgramLanes;
            const TLane* const a = FRegisters + step.A * ProgramLanes;
            const TLane* const b = FRegisters + step.B * ProgramLanes;
            const TLane* const c = FRegisters + step.C * ProgramLanes;
            switch (step.Operation) {
            case TStepOperation::And:
                for (int lane = 0; lane < lanes; ++lane)
                    target[lane] = a[lane] & b[lane];
                break;
            case TStepOperation::Or:
                for (int lane = 0; lane < lanes; ++lane)
                    target[lane] = a[lane] | b[lane];
                break;
            case TStepOperation::AndNot:
                for (int lane = 0; lane < lanes; ++lane)
                    target[lane] = a[lane] & ~b[lane];
                break;
            case TStepOperation::Xor:
                for (int lane = 0; lane < lanes; ++lane)
                    target[lane] = a[lane] ^ b[lane];
                break;
            case TStepOperation::Select:
                for (int lane = 0; lane < lanes; ++lane)
                    target[lane] = Select(c[lane], a[lane], b[lane]);
                break;
            }
        }
        const TLane* const result = FRegisters + FJob.ResultRegister * ProgramLanes;
        for (int lane = 0; lane < lanes; ++lane) {
            const std::int64_t at = std::int64_t(FRows[lane]) * FJob.Words + FWords[lane];
            // Lanes that end before the row's last word take the walls whole.
            if (FWords[lane] + LaneWords<TLane> < FJob.Words) {
                Store(FJob.Next + at, result[lane] & ~Load<TLane>(FJob.Wall + at));
                continue;
            }
            std::uint64_t words[LaneWords<TLane>];
            Store(words, result[lane]);
            const int count = FJob.Words - FWords[lane];
            for (int index = 0; index < count; ++index)
                FJob.Next[at + index] = words[index] & ~FJob.Wall[at + index];
            FJob.Next[at + count - 1] &= FJob.LastWordMask;
        }
        FLanes = 0;
    }

private:
    const TKernelJob& FJob;
    TRuleTable<TLane>& FTable;
    TLane* FRegisters;
    int FLanes = 0;
    int FRows[ProgramLanes];
    int FWords[ProgramLanes];
};

template <typename TLane> void RunProgram(const TKernelJob& Job, TRuleTable<TLane>& Table) {
    TProgramBatch<TLane> batch(Job, Table);
    RunRowByRow<TLane>(Job, [&Job, &batch](int Row, const std::uint64_t* Up,
                                           const std::uint64_t* Middle, const std::uint64_t* Down) {
        for (int word = 0; word < Job.Words; word += LaneWords<TLane>)
            batch.Add(Row, word,
                      NeighboursAt<TLane>(Up + 1 + word, Middle + 1 + word, Down + 1 + word),
                      Load<TLane>(Middle + 1 + word));
    });
    batch.Run();
}

template <typename TLane> void Run(const TKernelJob& Job) {
    switch (Job.Kind) {
    case TKernelKind::Parity:
        RunRows<TLane>(Job, [](const TNeighbours<TLane>& Cells, TLane) { return Parity(Cells); });
        return;
    case TKernelKind::Life:
        RunRows<TLane>(
            Job, [](const TNeighbours<TLane>& Cells, TLane Alive) { return Life(Cells, Alive); });
        return;
    case TKernelKind::Program:
    case TKernelKind::Rule:
        break;
    }
    TRuleTable<TLane> table;
    FillRuleTable(Job, table);
    if (Job.Kind == TKernelKind::Program)
        RunProgram(Job, table);
    else
        RunRuleTable(Job, table);
}

} // namespace CellKernel
