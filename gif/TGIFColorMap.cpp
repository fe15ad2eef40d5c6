/*
 * Keeps a colour table within its limit and writes it padded to the size its bit count announces.
 */
#include "TGIFColorMap.h"

#include "GIFException.h"
#include "TGIFStream.h"

int ColourBitsFor(int Count) {
    if (Count <= 0)
        return 0;
    int bits = 1;
    // For 5 entries bits goes 1, 2, 3 and stops, as 8 covers 5.
    while ((1 << bits) < Count)
        ++bits;
    return bits;
}

void TGIFColorMap::Add(TRgb Colour) {
    if (Count() >= MaxEntries)
        throw GIFException(GIFMessages::ColorTableOverflow);
    FEntries.push_back(Colour);
}

void TGIFColorMap::Clear() {
    FEntries.clear();
    FSorted = false;
}

void TGIFColorMap::SaveToStream(TGIFStream& Stream) const {
    // Without this return an empty table would write one black entry, since 1 << 0 is 1.
    if (FEntries.empty())
        return;
    for (const TRgb& entry : FEntries) {
        const std::uint8_t bytes[3] = {entry.Red, entry.Green, entry.Blue};
        Stream.WriteBytes(bytes, sizeof bytes);
    }
    const std::uint8_t black[3] = {0, 0, 0};
    for (int padding = (1 << ColourBits()) - Count(); padding > 0; --padding)
        Stream.WriteBytes(black, sizeof black);
}
