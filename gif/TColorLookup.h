#pragma once

#include "TIndexedBitmap.h"

#include <array>
#include <cstdint>

// Finds the palette entry nearest to a colour: the smallest squared distance
// in red, green and blue, the lowest index among equally near entries (so
// black finds entry 0, not a later black entry).
//
// A panel picture has only a handful of colours and asks for them again and
// again, so answers are kept in a small direct-mapped cache in front of the
// full search; the cache never changes an answer.
class TColorLookup {
public:
    explicit TColorLookup(const TIndexedBitmap::TPalette& Palette);

    std::uint8_t NearestIndex(TRgb Colour) {
        const std::uint32_t key = Key(Colour);
        TCacheSlot& slot = FCache[Hash(key)];
        if (slot.Key != key) {
            slot.Key = key;
            slot.Index = Search(Colour);
        }
        return slot.Index;
    }
    const TRgb& Entry(std::uint8_t Index) const { return FPalette[Index]; }

private:
    static constexpr int CacheBits = 10;

    struct TCacheSlot {
        // The colour with bit 24 set, so the zero of an unused slot matches none.
        std::uint32_t Key = 0;
        std::uint8_t Index = 0;
    };

    static std::uint32_t Key(TRgb Colour) {
        return (1u << 24) | (std::uint32_t(Colour.Red) << 16) | (std::uint32_t(Colour.Green) << 8) |
               Colour.Blue;
    }
    static std::size_t Hash(std::uint32_t Key) { return (Key * 2654435761u) >> (32 - CacheBits); }
    std::uint8_t Search(TRgb Colour) const;

    TIndexedBitmap::TPalette FPalette;
    std::array<TCacheSlot, 1 << CacheBits> FCache{};
};
