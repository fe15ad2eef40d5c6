#pragma once

#include <cstdint>

// The pseudo-random generator of every reproducible draw (random fills, a
// seeded Evolution run): SplitMix64, whose output is fixed by its seed alone,
// so the same seed gives the same cells on every machine and library. It
// passes the usual statistical batteries and needs one 64-bit word of state.
class TSplitMix64 {
public:
    explicit TSplitMix64(std::uint64_t Seed) : FState(Seed) {}

    std::uint64_t Next() {
        FState += 0x9E3779B97F4A7C15u;
        std::uint64_t value = FState;
        value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
        value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
        return value ^ (value >> 31);
    }

    // A uniform integer from 0 to Limit - 1 (Limit at least 1): the high half
    // of a draw scaled by Limit, with the few draws that would favour some
    // values drawn again, so every value is exactly as likely.
    std::uint32_t Below(std::uint32_t Limit);

private:
    std::uint64_t FState;
};
