#pragma once

#include "TColor.h"
#include "TOctreeNode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Octree colour quantisation: finds at most MaxLeaves representative colours
// of the pixels it is given. Pixels must be given in picture order; when the
// tree holds too many leaves, the deepest inner node added last is merged
// into a leaf. Owns the whole tree.
class TColorQuantizer {
public:
    TColorQuantizer(int MaxLeaves, int Depth);

    // Adds Count pixels of one colour, as Count calls for single pixels would:
    // only the first can create nodes. Follow with ReduceLeaves.
    void AddPixels(TRgb Colour, std::int64_t Count);
    // Merges until at most MaxLeaves leaves remain.
    void ReduceLeaves();
    void MergeDeepest();

    int LeafTotal() const { return FLeafTotal; }
    // One colour per leaf, the mean of its pixels, in depth-first order.
    std::vector<TRgb> Colours() const;

private:
    std::unique_ptr<TOctreeNode> CreateNode(int Level);

    std::unique_ptr<TOctreeNode> FRoot;
    int FLeafTotal = 0;
    std::array<TOctreeNode*, 8> FReducible{};
    int FMaxLeaves;
    int FDepth;
};
