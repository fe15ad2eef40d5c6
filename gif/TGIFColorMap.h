#pragma once

#include "TColor.h"

#include <vector>

class TGIFStream;

// The number of bits a colour table of Count entries needs: 0 for an empty
// table, otherwise the smallest b >= 1 with 2^b >= Count.
int ColourBitsFor(int Count);

// A GIF colour table of up to 256 entries (red, green, blue). The screen's
// global table and every frame's local table are of this class.
class TGIFColorMap {
public:
    static constexpr int MaxEntries = 256;

    int Count() const { return int(FEntries.size()); }
    const TRgb& Entry(int Index) const { return FEntries[std::size_t(Index)]; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value) { FSorted = Value; }
    int ColourBits() const { return ColourBitsFor(Count()); }

    // Raises GIFException "Color table overflow" on a 257th entry.
    void Add(TRgb Colour);
    void Clear();

    // The entries, then black entries up to the next power of two; an empty
    // table writes nothing.
    void SaveToStream(TGIFStream& Stream) const;

    friend bool operator==(const TGIFColorMap&, const TGIFColorMap&) = default;

private:
    std::vector<TRgb> FEntries;
    bool FSorted = false;
};
