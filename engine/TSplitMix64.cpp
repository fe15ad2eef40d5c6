#include "TSplitMix64.h"

std::uint32_t TSplitMix64::Below(std::uint32_t Limit) {
    // Of the 2^32 high halves, 2^32 mod Limit would map once more onto the
    // lowest values than onto the rest; those are refused.
    const std::uint32_t refused = std::uint32_t(-Limit) % Limit;
    for (;;) {
        const std::uint64_t scaled = (Next() >> 32) * Limit;
        if (std::uint32_t(scaled) >= refused)
            return std::uint32_t(scaled >> 32);
    }
}
