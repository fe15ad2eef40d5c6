#pragma once

#include <array>
#include <cstdint>

// The LZW dictionary: maps a (prefix code, pixel index) pair, as the key
// prefix * 256 + index, to its code. A fixed table of 32-bit slots holding
// key * 4096 + code, so lookups and entries never allocate and a reset is one
// fill.
//
// At most 4096 - 258 codes are ever entered; 8009, a prime about twice that,
// keeps the table less than half full so probe chains stay short. The probe
// step doubles the slot number modulo 8009, whose cycles (4004 slots each) are
// longer than the number of entries, so a probe always ends at an empty slot.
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

    // A multiplicative hash of 13 bits folded into the table, with no
    // division: the lookup is on the coder's critical path, once per pixel.
    static std::uint32_t FirstSlot(std::uint32_t Key) {
        const std::uint32_t slot = (Key * 2654435761u) >> 19;
        return slot >= Size ? slot - Size : slot;
    }
    static std::uint32_t NextSlot(std::uint32_t Slot) {
        const int next = Slot == 0 ? -1 : int(Slot) - (Size - int(Slot));
        return std::uint32_t(next < 0 ? next + Size : next);
    }

    std::array<std::uint32_t, Size> FSlots;
};
