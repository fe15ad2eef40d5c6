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
// cell right of it). A bounded grid pads with zeros, a torus with the cells
// of the other edge; the rows above the first and below the last are all
// zero or the last and the first row.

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
    return {FromLeft<TLane>(Up),     Load<TLane>(Up),   FromRight<TLane>(Up),
            FromLeft<TLane>(Middle), FromRight<TLane>(Middle),
            FromLeft<TLane>(Down),   Load<TLane>(Down), FromRight<TLane>(Down)};
}

template <typename TLane> inline TLane Parity(const TNeighbours<TLane>& Cells) {
    return Cells.UpLeft ^ Cells.Up ^ Cells.UpRight ^ Cells.Left ^ Cells.Right ^ Cells.DownLeft ^
           Cells.Down ^ Cells.DownRight;
}

// Each row of three (two in the middle) is summed into a ones and a twos
// digit; the ones of the rows give the count's ones and a carry, and the
// four twos-weighted digits (the rows' twos and the carry) sum into the rest.
template <typename TLane>
inline TCounts<TLane> CountsOf(const TNeighbours<TLane>& Cells) {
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

// The rule's table as lanes: the next state is Birth(n) ^ (Alive & Toggle(n))
// for a count n, each a function of the count's three low digits written as
// a tree of selections on Ones, Twos and Fours (constant leaves fold into
// one and and one xor each); a count of eight corrects the result of a
// count of zero.
template <typename TLane> struct TRuleLanes {
    TLane BirthLeaf[4], BirthLeafStep[4];
    TLane ToggleLeaf[4], ToggleLeafStep[4];
    TLane EightBirth, EightToggle;
};

template <typename TLane> TRuleLanes<TLane> RuleLanesOf(const TKernelJob& Job) {
    const auto digit = [](unsigned Set, int Count) {
        return ((Set >> Count) & 1) != 0 ? ~std::uint64_t(0) : std::uint64_t(0);
    };
    const unsigned toggle = Job.Birth ^ Job.Survival;
    TRuleLanes<TLane> lanes;
    for (int pair = 0; pair < 4; ++pair) {
        lanes.BirthLeaf[pair] = Broadcast<TLane>(digit(Job.Birth, 2 * pair));
        lanes.BirthLeafStep[pair] =
            Broadcast<TLane>(digit(Job.Birth, 2 * pair) ^ digit(Job.Birth, 2 * pair + 1));
        lanes.ToggleLeaf[pair] = Broadcast<TLane>(digit(toggle, 2 * pair));
        lanes.ToggleLeafStep[pair] =
            Broadcast<TLane>(digit(toggle, 2 * pair) ^ digit(toggle, 2 * pair + 1));
    }
    lanes.EightBirth = Broadcast<TLane>(digit(Job.Birth, 8) ^ digit(Job.Birth, 0));
    lanes.EightToggle = Broadcast<TLane>(digit(toggle, 8) ^ digit(toggle, 0));
    return lanes;
}

template <typename TLane>
inline TLane TableOf(const TCounts<TLane>& Counts, const TLane* Leaf, const TLane* LeafStep) {
    const TLane low0 = Leaf[0] ^ (Counts.Ones & LeafStep[0]);
    const TLane low1 = Leaf[1] ^ (Counts.Ones & LeafStep[1]);
    const TLane high0 = Leaf[2] ^ (Counts.Ones & LeafStep[2]);
    const TLane high1 = Leaf[3] ^ (Counts.Ones & LeafStep[3]);
    const TLane low = low0 ^ (Counts.Twos & (low0 ^ low1));
    const TLane high = high0 ^ (Counts.Twos & (high0 ^ high1));
    return low ^ (Counts.Fours & (low ^ high));
}

template <typename TLane, bool UsesEight>
inline TLane RuleOf(const TNeighbours<TLane>& Cells, TLane Alive, const TRuleLanes<TLane>& Rule) {
    const TCounts<TLane> counts = CountsOf(Cells);
    const TLane birth = TableOf(counts, Rule.BirthLeaf, Rule.BirthLeafStep);
    const TLane toggle = TableOf(counts, Rule.ToggleLeaf, Rule.ToggleLeafStep);
    TLane next = birth ^ (Alive & toggle);
    if constexpr (UsesEight)
        next ^= counts.Eights & (Rule.EightBirth ^ (Alive & Rule.EightToggle));
    return next;
}

// Copies a row into its padded form (Padded holds Job.PaddedWords words).
template <typename TLane>
void PadRow(const TKernelJob& Job, int Row, std::uint64_t* Padded) {
    for (int word = 0; word < Job.PaddedWords; ++word)
        Padded[word] = 0;
    const bool wraps = Job.Torus;
    if (Row < 0 || Row >= Job.Rows) {
        if (!wraps)
            return;
        Row = Row < 0 ? Job.Rows - 1 : 0;
    }
    const std::uint64_t* source = Job.Active + std::int64_t(Row) * Job.Words;
    std::memcpy(Padded + 1, source, sizeof(std::uint64_t) * std::size_t(Job.Words));
    if (wraps) {
        const int last = Job.Columns - 1;
        Padded[0] = ((source[last / 64] >> (last % 64)) & 1) << 63;
        Padded[1 + Job.Columns / 64] |= (source[0] & 1) << (Job.Columns % 64);
    }
}

template <typename TLane, typename TCellRule>
void RunRows(const TKernelJob& Job, TCellRule CellRule) {
    constexpr int laneWords = LaneWords<TLane>;
    std::uint64_t* rows[3] = {Job.Scratch, Job.Scratch + Job.PaddedWords,
                              Job.Scratch + 2 * Job.PaddedWords};
    std::uint64_t* out = Job.Scratch + 3 * Job.PaddedWords;
    PadRow<TLane>(Job, -1, rows[0]);
    PadRow<TLane>(Job, 0, rows[1]);
    for (int row = 0; row < Job.Rows; ++row) {
        PadRow<TLane>(Job, row + 1, rows[2]);
        for (int word = 0; word < Job.Words; word += laneWords) {
            const TNeighbours<TLane> cells =
                NeighboursAt<TLane>(rows[0] + 1 + word, rows[1] + 1 + word, rows[2] + 1 + word);
            Store(out + word, CellRule(cells, Load<TLane>(rows[1] + 1 + word)));
        }
        const std::uint64_t* wall = Job.Wall + std::int64_t(row) * Job.Words;
        std::uint64_t* next = Job.Next + std::int64_t(row) * Job.Words;
        for (int word = 0; word < Job.Words; ++word)
            next[word] = out[word] & ~wall[word];
        next[Job.Words - 1] &= Job.LastWordMask;
        std::uint64_t* done = rows[0];
        rows[0] = rows[1];
        rows[1] = rows[2];
        rows[2] = done;
    }
}

template <typename TLane> void Run(const TKernelJob& Job) {
    switch (Job.Kind) {
    case TKernelKind::Parity:
        RunRows<TLane>(Job, [](const TNeighbours<TLane>& Cells, TLane) { return Parity(Cells); });
        return;
    case TKernelKind::Life:
        RunRows<TLane>(Job, [](const TNeighbours<TLane>& Cells, TLane Alive) {
            return Life(Cells, Alive);
        });
        return;
    case TKernelKind::Rule:
        break;
    }
    // Most rules treat eight neighbours as they treat none; those skip the
    // correction.
    const TRuleLanes<TLane> rule = RuleLanesOf<TLane>(Job);
    const unsigned toggle = Job.Birth ^ Job.Survival;
    if ((((Job.Birth >> 8) ^ Job.Birth) & 1) != 0 || (((toggle >> 8) ^ toggle) & 1) != 0)
        RunRows<TLane>(Job, [&rule](const TNeighbours<TLane>& Cells, TLane Alive) {
            return RuleOf<TLane, true>(Cells, Alive, rule);
        });
    else
        RunRows<TLane>(Job, [&rule](const TNeighbours<TLane>& Cells, TLane Alive) {
            return RuleOf<TLane, false>(Cells, Alive, rule);
        });
}

} // namespace CellKernel
