#include "TCellRules.h"

#include "CellKernelJob.h"

#include <atomic>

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

void NextGeneration(const TBitGrid& Grid, std::vector<TWord>& Next, CellKernel::TKernelJob Job) {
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
#if defined(TESSERINE_AVX2_KERNEL)
    if (Avx2Available && Avx2Allowed.load(std::memory_order_relaxed)) {
        CellKernel::RunAvx2(Job);
        return;
    }
#endif
    CellKernel::RunPortable(Job);
}
} // namespace

void NextParity(const TBitGrid& Grid, std::vector<TWord>& Next, bool Torus) {
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Parity;
    job.Torus = Torus;
    NextGeneration(Grid, Next, job);
}

void NextLife(const TBitGrid& Grid, std::vector<TWord>& Next, bool Torus) {
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Life;
    job.Torus = Torus;
    NextGeneration(Grid, Next, job);
}

// The two rules with kernels of their own take them.
void NextRule(const TBitGrid& Grid, std::vector<TWord>& Next, const TLifeRule& Rule, bool Torus) {
    if (Rule == TLifeRule::Life()) {
        NextLife(Grid, Next, Torus);
        return;
    }
    if (Rule == TLifeRule::Parity()) {
        NextParity(Grid, Next, Torus);
        return;
    }
    CellKernel::TKernelJob job;
    job.Kind = CellKernel::TKernelKind::Rule;
    job.Birth = Rule.Birth();
    job.Survival = Rule.Survival();
    job.Torus = Torus;
    NextGeneration(Grid, Next, job);
}

bool VectorKernelAvailable() {
    return Avx2Available;
}

void UseVectorKernel(bool Value) {
    Avx2Allowed.store(Value, std::memory_order_relaxed);
}
} // namespace TCellRules
