#pragma once

#include <cstdint>

// The one pass over an Active plane behind a grid's summary, in plain words
// and sizes, so that the build for AVX2 shares no library code with the
// rest of the program. Both builds give the same sums and the same box; the
// processor picks one at start.
namespace SummaryPass {

// The keys that offset each half of a word by its place: odd, so that no
// two places of a plane share a key.
inline constexpr std::uint32_t LowKey = 0x9E3779B9U;
inline constexpr std::uint32_t HighKey = 0x85EBCA6BU;

struct TPlaneJob {
    const std::uint64_t* Plane = nullptr;
    int Rows = 0;
    int Words = 0;
};

// The sums that make the hash, and the rows and columns of the first and
// last Active cells (Top -1 when there is none).
struct TPlaneSums {
    std::uint64_t Sum = 0;
    std::uint64_t Plain = 0;
    int Top = -1;
    int Bottom = -1;
    int Left = 0;
    int Right = -1;
};

TPlaneSums SumPortable(const TPlaneJob& Job);
TPlaneSums SumAvx2(const TPlaneJob& Job);

} // namespace SummaryPass
