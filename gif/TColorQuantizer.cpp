#include "TColorQuantizer.h"

namespace {

int ChildIndex(TRgb Colour, int Level) {
    const int mask = 0x80 >> Level;
    return ((Colour.Red & mask) ? 4 : 0) | ((Colour.Green & mask) ? 2 : 0) |
           ((Colour.Blue & mask) ? 1 : 0);
}

std::uint8_t Mean(std::int64_t Sum, std::int64_t Hits) {
    return std::uint8_t(Sum / Hits);
}

void CollectColours(const TOctreeNode& Node, std::vector<TRgb>& Colours) {
    if (Node.FLeaf) {
        if (Node.FHits == 0)
            Colours.push_back(TRgb{});
        else
            Colours.push_back(TRgb{Mean(Node.FSumRed, Node.FHits), Mean(Node.FSumGreen, Node.FHits),
                                   Mean(Node.FSumBlue, Node.FHits)});
        return;
    }
    for (const auto& child : Node.FChild)
        if (child)
            CollectColours(*child, Colours);
}

} // namespace

TColorQuantizer::TColorQuantizer(int MaxLeaves, int Depth) : FMaxLeaves(MaxLeaves), FDepth(Depth) {}

std::unique_ptr<TOctreeNode> TColorQuantizer::CreateNode(int Level) {
    auto node = std::make_unique<TOctreeNode>();
    if (Level == FDepth) {
        node->FLeaf = true;
        ++FLeafTotal;
    } else {
        node->FNextReducible = FReducible[std::size_t(Level)];
        FReducible[std::size_t(Level)] = node.get();
    }
    return node;
}

void TColorQuantizer::AddPixels(TRgb Colour, std::int64_t Count) {
    std::unique_ptr<TOctreeNode>* place = &FRoot;
    for (int level = 0;; ++level) {
        if (!*place)
            *place = CreateNode(level);
        TOctreeNode& node = **place;
        if (node.FLeaf) {
            node.FHits += Count;
            node.FSumRed += Colour.Red * Count;
            node.FSumGreen += Colour.Green * Count;
            node.FSumBlue += Colour.Blue * Count;
            return;
        }
        place = &node.FChild[std::size_t(ChildIndex(Colour, level))];
    }
}

void TColorQuantizer::ReduceLeaves() {
    while (FLeafTotal > FMaxLeaves)
        MergeDeepest();
}

void TColorQuantizer::MergeDeepest() {
    int level = FDepth - 1;
    while (level > 0 && !FReducible[std::size_t(level)])
        --level;
    TOctreeNode* node = FReducible[std::size_t(level)];
    if (!node)
        return;
    FReducible[std::size_t(level)] = node->FNextReducible;
    int children = 0;
    for (auto& child : node->FChild) {
        if (!child)
            continue;
        node->FHits += child->FHits;
        node->FSumRed += child->FSumRed;
        node->FSumGreen += child->FSumGreen;
        node->FSumBlue += child->FSumBlue;
        child.reset();
        ++children;
    }
    node->FLeaf = true;
    FLeafTotal -= children - 1;
}

std::vector<TRgb> TColorQuantizer::Colours() const {
    std::vector<TRgb> colours;
    if (FRoot)
        CollectColours(*FRoot, colours);
    return colours;
}
