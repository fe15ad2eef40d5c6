#pragma once

#include <array>
#include <cstdint>
#include <memory>

// A node of the colour octree. A leaf counts the pixels that reached it and
// sums their colour values; an inner node has up to eight children, chosen by
// one bit of red, green and blue. The sums are 64-bit: a large white picture
// (above 8 Mi pixels) would overflow 32 bits.
struct TOctreeNode {
    bool FLeaf = false;
    std::int64_t FHits = 0;
    std::int64_t FSumRed = 0;
    std::int64_t FSumGreen = 0;
    std::int64_t FSumBlue = 0;
    std::array<std::unique_ptr<TOctreeNode>, 8> FChild;
    TOctreeNode* FNextReducible = nullptr;
};
