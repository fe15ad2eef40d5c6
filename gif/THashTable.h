#pragma once

#include <array>
#include <cstdint>

// The LZW dictionary: maps a (prefix code, pixel index) pair, as the key
// prefix * 256 + index, to its code. A fixed table of 32-bit slots holding
// key * 4096 + code, so lookups and entries never allocate and a reset is one
// fill.
//
// At most 4096 - 258 codes are ever entered; 8009, a prime about twice that,
// keeps the table less than half full so probe chains stay short. A collision
// tries the next slot, which is most often in the same cache line, and as the
// table is never full a probe always ends.
class THashTable {
public:
    static constexpr int Size = 8009;
    static constexpr int NotFound = -1;

    THashTable() { Clear(); }

    void Clear() { FSlots.fill(EmptySlot); }

    int Lookup(std::uint32_t Key) const {
        for (std::uint32_t slot = FirstSlot(Key);; slot = NextSlot(slot)) {
            const std::uint32_t value = FSlots[slot];
            if (value == EmptySlot)
                return NotFound;
            if ((value >> CodeBits) == Key)
                return int(value & CodeMask);
        }
    }

    void Insert(std::uint32_t Key, int Code) {
        std::uint32_t slot = FirstSlot(Key);
        while (FSlots[slot] != EmptySlot)
            slot = NextSlot(slot);
        FSlots[slot] = (Key << CodeBits) | std::uint32_t(Code);
    }

private:
    static constexpr int CodeBits = 12;
    static constexpr std::uint32_t CodeMask = (1u << CodeBits) - 1;
    // No entry has all bits set: that would need the prefix code 4095, which
    // the coder never enters.
    static constexpr std::uint32_t EmptySlot = 0xFFFFFFFF;

    // The key's prefix bits folded onto its pixel bits, cut to 13 bits and
    // folded into the table: no multiplication or division, as the lookup is
    // on the coder's critical path, once per pixel.
    static std::uint32_t FirstSlot(std::uint32_t Key) {
        const std::uint32_t slot = ((Key >> 12) ^ Key) & 0x1FFF;
        return slot >= Size ? slot - Size : slot;
    }
    static std::uint32_t NextSlot(std::uint32_t Slot) { return Slot + 1 == Size ? 0 : Slot + 1; }

    std::array<std::uint32_t, Size> FSlots;
};
