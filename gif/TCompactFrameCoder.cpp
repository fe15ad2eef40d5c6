#include "TCompactFrameCoder.h"

#include "GIFException.h"
#include "TBitmap.h"
#include "TGIFImage.h"
#include "TGIFSubImage.h"
#include "TPictureScan.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MaxSide = 65535;
constexpr int MaxTableSize = 256;
// Decoders need at least two bits of code size, even for one or two colours.
constexpr int MinCodeSize = 2;
// Up to this many colours, the colours that changed are found colour by
// colour.
constexpr std::size_t MaxColoursLookedFor = 16;

int CodeSizeFor(int LargestIndex) {
    int bits = MinCodeSize;
    while ((1 << bits) <= LargestIndex)
        ++bits;
    return bits;
}

} // namespace

int TCompactFrameCoder::CodeFrame(TGIFImage& Image, TGIFSubImage& Frame, const TBitmap& Picture) {
    if (Picture.Width() > MaxSide || Picture.Height() > MaxSide)
        throw GIFException(GIFMessages::ImageTooLarge);
    const bool sameSize = Picture.Width() == FWidth && Picture.Height() == FHeight;
    const bool overPrevious = FHasPrevious && sameSize;
    FHasPrevious = false;
    int transparent = -1;
    if (Picture.Width() == 0 || Picture.Height() == 0) {
        Frame.TakeBitmap(Picture);
        return transparent;
    }
    if (!IndexPicture(Picture)) {
        Frame.TakeBitmap(Picture);
        Frame.CodeImageData();
        // The screen's table size counts every local table, so the global
        // table is written at full size to match it.
        FTableSize = MaxTableSize;
    } else {
        transparent = overPrevious ? CodeChanges(Frame) : CodeWhole(Frame);
        std::swap(FCurrent, FPrevious);
        FHasPrevious = true;
    }
    UpdateGlobalTable(Image);
    return transparent;
}

// Numbers the picture's colours in the global table, adding new ones, and
// fills FCurrent with them. False when the picture has more colours than
// the table can take.
bool TCompactFrameCoder::IndexPicture(const TBitmap& Picture) {
    TPictureScan scan;
    if (!scan.Scan(Picture))
        return false;
    std::array<std::uint8_t, TPictureScan::MaxColours> globalIndex{};
    FLargestIndex = 0;
    for (std::size_t colour = 0; colour < scan.Colours().size(); ++colour) {
        const TRgb rgb = scan.Colours()[colour];
        auto found = std::find(FColours.begin(), FColours.end(), rgb);
        if (found == FColours.end()) {
            if (FColours.size() == MaxTableSize)
                return false;
            found = FColours.insert(FColours.end(), rgb);
        }
        globalIndex[colour] = std::uint8_t(found - FColours.begin());
        FLargestIndex = std::max<int>(FLargestIndex, globalIndex[colour]);
    }
    FWidth = Picture.Width();
    FHeight = Picture.Height();
    FCurrent.resize(std::size_t(FWidth) * std::size_t(FHeight));
    scan.Fill(globalIndex, FCurrent.data());
    return true;
}

int TCompactFrameCoder::CodeWhole(TGIFSubImage& Frame) {
    CodeArea(Frame, TRectangle{0, 0, FWidth, FHeight}, false, -1, FLargestIndex);
    return -1;
}

// The transparent index is one that no changed pixel takes, so that an
// unchanged pixel of that colour shows through, as it should: the first
// index past the table's colours where the codes the changed pixels need
// have room for it, as no pixel takes that one and every unchanged pixel is
// free to be coded either way; otherwise the lowest.
int TCompactFrameCoder::CodeChanges(TGIFSubImage& Frame) {
    TColourSet changedColours{};
    TRectangle area = ChangedRectangle(changedColours);
    if (area.Right == 0)
        area = TRectangle{0, 0, 1, 1};
    int transparent = -1;
    int largestChanged = 0;
    for (int index = MaxTableSize - 1; index >= 0; --index) {
        if (!changedColours[std::size_t(index)])
            transparent = index;
        else
            largestChanged = std::max(largestChanged, index);
    }
    const int unused = int(FColours.size());
    if (unused < MaxTableSize && unused < 1 << CodeSizeFor(std::max(largestChanged, transparent)))
        transparent = unused;
    CodeArea(Frame, area, true, transparent, std::max(largestChanged, transparent));
    return transparent;
}

// Changes are too scattered to predict a branch per pixel. With few colours
// each colour not yet seen changing is looked for over the whole span, a
// loop the compiler vectorises; with many, each pixel marks its colour.
void TCompactFrameCoder::NoteChangedColours(const std::uint8_t* Current,
                                            const std::uint8_t* Previous, std::size_t Count,
                                            TColourSet& ChangedColours) const {
    if (FColours.size() > MaxColoursLookedFor) {
        for (std::size_t column = 0; column < Count; ++column)
            ChangedColours[Current[column]] |= Current[column] != Previous[column];
        return;
    }
    for (std::size_t colour = 0; colour < FColours.size(); ++colour) {
        if (ChangedColours[colour])
            continue;
        const std::uint8_t index = std::uint8_t(colour);
        std::uint8_t changed = 0;
        for (std::size_t column = 0; column < Count; ++column)
            changed |=
                std::uint8_t((Current[column] == index) & (Current[column] != Previous[column]));
        ChangedColours[colour] = changed != 0;
    }
}

// One pass over the rows that differ from the previous picture: the smallest
// rectangle holding every changed pixel (empty when none changed), and the
// colours the changed pixels take.
TCompactFrameCoder::TRectangle
TCompactFrameCoder::ChangedRectangle(TColourSet& ChangedColours) const {
    TRectangle area{FWidth, FHeight, 0, 0};
    const std::size_t width = std::size_t(FWidth);
    for (int row = 0; row < FHeight; ++row) {
        const std::uint8_t* current = FCurrent.data() + std::size_t(row) * width;
        const std::uint8_t* previous = FPrevious.data() + std::size_t(row) * width;
        if (std::memcmp(current, previous, width) == 0)
            continue;
        std::size_t first = 0;
        while (current[first] == previous[first])
            ++first;
        std::size_t last = width - 1;
        while (current[last] == previous[last])
            --last;
        NoteChangedColours(current + first, previous + first, last + 1 - first, ChangedColours);
        area.Left = std::min(area.Left, int(first));
        area.Right = std::max(area.Right, int(last) + 1);
        area.Top = std::min(area.Top, row);
        area.Bottom = row + 1;
    }
    return area;
}

void TCompactFrameCoder::CodeArea(TGIFSubImage& Frame, const TRectangle& Area, bool OverPrevious,
                                  int Transparent, int LargestIndex) {
    const std::size_t offset = std::size_t(Area.Top) * std::size_t(FWidth) + std::size_t(Area.Left);
    TChangedArea changed;
    changed.Current = FCurrent.data() + offset;
    changed.Previous = OverPrevious ? FPrevious.data() + offset : nullptr;
    changed.Stride = std::size_t(FWidth);
    changed.Width = Area.Right - Area.Left;
    changed.Height = Area.Bottom - Area.Top;
    FEncoder.Prepare(changed, Transparent, CodeSizeFor(LargestIndex));
    Frame.TakeCodedImage(Area.Left, Area.Top, changed.Width, changed.Height,
                         FEncoder.EncodeSmallest());
    FTableSize = std::max({FTableSize, int(FColours.size()), Transparent + 1});
}

void TCompactFrameCoder::UpdateGlobalTable(TGIFImage& Image) const {
    TGIFColorMap& table = Image.ScreenHeader.GlobalColours;
    table.Clear();
    for (const TRgb& colour : FColours)
        table.Add(colour);
    for (int entry = int(FColours.size()); entry < FTableSize; ++entry)
        table.Add(TRgb{0, 0, 0});
}
