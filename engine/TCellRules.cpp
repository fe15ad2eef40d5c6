#include "TCellRules.h"

#include "CellKernelJob.h"
#include "TGridHalo.h"

#include <atomic>
#include <memory>

namespace TCellRules {
namespace {
using TWord = TBitGrid::TWord;

bool ProcessorHasAvx2() {
#if defined(TESSERINE_AVX2_KERNEL)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

const bool Avx2Available = ProcessorHasAvx2();
std::atomic<bool> Avx2Allowed{true};

void NextGeneration(const TBitGrid& Grid, std::vector<TWord>& Next, const TTopology& Topology,
                    CellKernel::TKernelJob Job) {
    Next.resize(Grid.ActivePlane().size());
    if (Grid.Rows() == 0 || Grid.WordsPerRow() == 0)
        return;
    constexpr int lane = CellKernel::MaxLaneWords;
    Job.Rows = Grid.Rows();
    Job.Columns = Grid.Columns();
    Job.Words = Grid.WordsPerRow();
    Job.LastWordMask = Grid.LastWordMask();
    Job.Active = Grid.ActivePlane().data();
    Job.Wall = Grid.WallPlane().data();
    Job.Next = Next.data();
    Job.PaddedWords = (Job.Words + lane - 1) / lane * lane + 2;
    std::vector<TWord> scratch(std::size_t(Job.PaddedWords) * 4);
    Job.Scratch = scratch.data();
    // Kept from move to move, so that the ring's map is worked out once.
    thread_local TGridHalo halo;
    halo.GatherFor(Grid, Topology, Job);
#if defined(TESSERINE_AVX2_KERNEL)
    if (VectorKernelChosen()) {
        CellKernel::RunAvx2(Job);
        return;
    }
#endif
    CellKernel::RunPortable(Job);
}
} // namespace

void NextParity(const TBitGrid& Grid, std::vector<TWord>& Next, const TTopology& Topology) {
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Parity;
    NextGeneration(Grid, Next, Topology, job);
}

void NextLife(const TBitGrid& Grid, std::vector<TWord>& Next, const TTopology& Topology) {
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Life;
    NextGeneration(Grid, Next, Topology, job);
}

// The two rules with kernels of their own take them.
void NextRule(const TBitGrid& Grid, std::vector<TWord>& Next, const TLifeRule& Rule,
              const TTopology& Topology) {
    if (Rule == TLifeRule::Life()) {
        NextLife(Grid, Next, Topology);
        return;
    }
    if (Rule == TLifeRule::Parity()) {
        NextParity(Grid, Next, Topology);
        return;
    }
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Rule;
    job.Birth = Rule.Birth();
    job.Survival = Rule.Survival();
    NextGeneration(Grid, Next, Topology, job);
}

void NextRule(const TBitGrid& Grid, std::vector<TWord>& Next, const TLifeRule& Rule,
              unsigned Neighbours, const TTopology& Topology) {
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Rule;
    job.Birth = Rule.Birth();
    job.Survival = Rule.Survival();
    job.Neighbours = Neighbours;
    NextGeneration(Grid, Next, Topology, job);
}

void NextTable(const TBitGrid& Grid, std::vector<TWord>& Next, const TRuleProgram& Rule,
               const TTopology& Topology) {
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Program;
    job.Birth = Rule.Birth();
    job.Survival = Rule.Survival();
    job.Steps = Rule.Steps().data();
    job.StepCount = int(Rule.Steps().size());
    job.RegisterCount = Rule.RegisterCount();
    job.ResultRegister = Rule.ResultRegister();
    job.UsesCounts = Rule.UsesCounts();
    job.InputRegisters = Rule.InputRegisters();
    // The kernels read the registers as whole lanes, which want them aligned.
    constexpr std::size_t alignment = 64;
    const std::size_t bytes = std::size_t(Rule.RegisterCount()) * CellKernel::ProgramLanes *
                              CellKernel::MaxLaneWords * sizeof(TWord);
    std::vector<TWord> registers((bytes + alignment) / sizeof(TWord));
    void* start = registers.data();
    std::size_t room = registers.size() * sizeof(TWord);
    job.Registers = static_cast<TWord*>(std::align(alignment, bytes, start, room));
    NextGeneration(Grid, Next, Topology, job);
}

bool VectorKernelAvailable() {
    return Avx2Available;
}

bool VectorKernelChosen() {
    return Avx2Available && Avx2Allowed.load(std::memory_order_relaxed);
}

void UseVectorKernel(bool Value) {
    Avx2Allowed.store(Value, std::memory_order_relaxed);
}
} // namespace TCellRules
