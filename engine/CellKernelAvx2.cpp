// Compiled for processors with AVX2 only; called only where the processor
// has it.
#include "CellKernel.h"

namespace CellKernel {
namespace {
using TAvx2Lane = std::uint64_t __attribute__((vector_size(32)));
} // namespace

void RunAvx2(const TKernelJob& Job) {
    Run<TAvx2Lane>(Job);
}

} // namespace CellKernel
