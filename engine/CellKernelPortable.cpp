#include "CellKernel.h"

namespace CellKernel {
namespace {
// Two words at a time: what every 64-bit processor's vector unit holds, and
// plain word pairs where there is none.
using TPortableLane = std::uint64_t __attribute__((vector_size(16)));
} // namespace

void RunPortable(const TKernelJob& Job) {
    Run<TPortableLane>(Job);
}

} // namespace CellKernel
