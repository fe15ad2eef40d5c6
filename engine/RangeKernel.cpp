#include "RangeKernel.h"

#include "BoxKernelJob.h"
#include "TBoxCounter.h"
#include "TCellRules.h"
#include "TDiamondCounter.h"
#include "TRangeBitHalo.h"
#include "TRangeHalo.h"
#include "TSpanCounter.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Bit 0 of entry n: birth with n neighbours; bit 1: survival. Shifting an
// entry by the cell's own state picks the bit that applies to it.
std::vector<std::uint8_t> OutcomeTable(const TRangeRule& Rule) {
    std::vector<std::uint8_t> table(std::size_t(Rule.Neighbourhood().CellCount()) + 1, 0);
    const auto mark = [&table](const TCountSet& Counts, std::uint8_t Bit) {
        for (const TCountSet::TRun& run : Counts.Runs())
            for (int count = run.First; count <= run.Last && count < int(table.size()); ++count)
                table[std::size_t(count)] |= Bit;
    };
    mark(Rule.Birth(), 1);
    mark(Rule.Survival(), 2);
    return table;
}

struct TRowJob {
    const std::vector<std::uint8_t>& Outcomes;
    bool CountsCentre;
    const std::uint8_t* States;
    const TBitGrid::TWord* Walls;
    TBitGrid::TWord* Next;
};

void WriteRow(const TRowJob& Job, const std::vector<std::int32_t>& Counts) {
    const int columns = int(Counts.size());
    const std::int32_t centre = Job.CountsCentre ? 1 : 0;
    for (int first = 0, word = 0; first < columns; first += TBitGrid::WordBits, ++word) {
        const int end = std::min(first + TBitGrid::WordBits, columns);
        TBitGrid::TWord bits = 0;
        for (int col = first; col < end; ++col) {
            const std::uint8_t state = Job.States[col];
            const std::int32_t count = Counts[std::size_t(col)] - centre * state;
            bits |= TBitGrid::TWord((Job.Outcomes[std::size_t(count)] >> state) & 1)
                    << (col - first);
        }
        Job.Next[word] = bits & ~Job.Walls[word];
    }
}

template <class TCounter>
void WriteRows(TCounter& Counter, const TRangeRule& Rule, const TBitGrid& Grid,
               const TRangeHalo& Halo, std::vector<TBitGrid::TWord>& Next) {
    const std::vector<std::uint8_t> outcomes = OutcomeTable(Rule);
    const bool countsCentre = Rule.Neighbourhood().IncludesCentre();
    std::vector<std::int32_t> counts(std::size_t(Grid.Columns()), 0);
    for (int row = 0; row < Grid.Rows(); ++row) {
        Counter.NextRow(counts);
        const TRowJob job{outcomes, countsCentre, Halo.Row(row + Halo.Border()) + Halo.Border(),
                          Grid.WallRow(row),
                          Next.data() + std::size_t(row) * std::size_t(Grid.WordsPerRow())};
        WriteRow(job, counts);
    }
}

#if defined(TESSERINE_AVX2_KERNEL)
// The runs of whole-square counts (the cell itself included) that Counts
// names for a cell whose own state adds Shift to the square, cut at the
// largest count, or nothing where the vector kernel cannot hold them.
std::optional<std::vector<BoxKernel::TCountRun>> SquareRuns(const TCountSet& Counts, int Shift,
                                                            int Largest) {
    std::vector<BoxKernel::TCountRun> runs;
    for (const TCountSet::TRun& run : Counts.Runs()) {
        const int first = run.First + Shift;
        const int last = std::min(run.Last + Shift, Largest);
        if (first <= last)
            runs.push_back({std::uint16_t(first), std::uint16_t(last - first)});
    }
    if (runs.size() > std::size_t(BoxKernel::MaxRuns))
        return std::nullopt;
    return runs;
}

// The AVX2 kernel for the square, where the processor has it, the counts fit
// its 16-bit lanes and the rule's runs are few; false where it does not run.
bool RunBoxVector(const TRangeRule& Rule, const TBitGrid& Grid, const TTopology& Topology,
                  std::vector<TBitGrid::TWord>& Next) {
    const int side = 2 * Rule.Range() + 1;
    if (!TCellRules::VectorKernelChosen() || side * side > BoxKernel::MaxCells)
        return false;
    const int centre = Rule.Neighbourhood().IncludesCentre() ? 1 : 0;
    const auto birth = SquareRuns(Rule.Birth(), 0, side * side);
    const auto survival = SquareRuns(Rule.Survival(), centre, side * side);
    if (!birth || !survival)
        return false;
    const TRangeBitHalo halo(Grid, Topology, Rule.Range());
    std::vector<std::uint16_t> scratch(std::size_t(BoxKernel::ScratchSize(halo.Columns())));
    BoxKernel::TBoxJob job;
    job.Halo = halo.Row(0);
    job.HaloColumns = halo.Columns();
    job.HaloWords = halo.WordsPerRow();
    job.Rows = Grid.Rows();
    job.Columns = Grid.Columns();
    job.Range = Rule.Range();
    job.Active = Grid.ActivePlane().data();
    job.Wall = Grid.WallPlane().data();
    job.Words = Grid.WordsPerRow();
    job.LastWordMask = Grid.LastWordMask();
    job.Next = Next.data();
    job.Birth = birth->data();
    job.BirthRuns = int(birth->size());
    job.Survival = survival->data();
    job.SurvivalRuns = int(survival->size());
    job.Scratch = scratch.data();
    BoxKernel::RunAvx2(job);
    return true;
}
#endif

} // namespace

void NextRangeGeneration(const TRangeRule& Rule, const TBitGrid& Grid, const TTopology& Topology,
                         std::vector<TBitGrid::TWord>& Next) {
    Next.assign(Grid.ActivePlane().size(), 0);
    if (Grid.Rows() == 0 || Grid.Columns() == 0)
        return;
    const TRangeNeighbourhood::TKind kind = Rule.Neighbourhood().Kind();
#if defined(TESSERINE_AVX2_KERNEL)
    if (kind == TRangeNeighbourhood::TKind::Moore && RunBoxVector(Rule, Grid, Topology, Next))
        return;
#endif
    const TRangeHalo halo(Grid, Topology, Rule.Range());
    if (kind == TRangeNeighbourhood::TKind::Moore) {
        TBoxCounter counter(halo, Rule.Range());
        WriteRows(counter, Rule, Grid, halo, Next);
    } else if (kind == TRangeNeighbourhood::TKind::VonNeumann) {
        TDiamondCounter counter(halo, Rule.Range());
        WriteRows(counter, Rule, Grid, halo, Next);
    } else {
        TSpanCounter counter(halo, Rule.Neighbourhood());
        WriteRows(counter, Rule, Grid, halo, Next);
    }
}
