#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

extern "C" {
struct AVFrame;
}

// Converts RGB frames (rgb24, even width and height) to yuv420p in BT.601
// studio range, for pictures of sharp edges between few flat colours. In
// yuv420p each 2 × 2 block shares one chroma sample. The usual conversion
// takes the mean colour's chroma, which makes a single-pixel green cell on
// black a dim grey-green and smears every edge (26 to 28 dB against the
// picture). Here each block takes the chroma, out of its mean's, each of
// its colours' and points between, with which the decoder rebuilds the
// block best when every pixel gets its own best luma; rebuilt channels clip at 0 and 255, which a
// pixel of black or white next to a coloured one puts to use. The error is
// measured as a decoder that gives each pixel its block's chroma rebuilds
// it; one that blends neighbouring chroma samples sees a little less.
//
// A picture of few colours has few kinds of blocks, so each kind is solved
// once and remembered.
class TSharpYuvConverter {
public:
    void Convert(const AVFrame& Rgb, AVFrame& Yuv);

private:
    // The four colours of a block, each packed as 0xRRGGBB, left to right
    // and top to bottom.
    using TBlockColours = std::array<std::uint32_t, 4>;
    struct TBlockHash {
        std::size_t operator()(const TBlockColours& Colours) const;
    };
    struct TBlockCode {
        std::uint8_t Cb;
        std::uint8_t Cr;
        std::array<std::uint8_t, 4> Luma;
    };

    const TBlockCode& CodeOf(const TBlockColours& Colours);

    std::unordered_map<TBlockColours, TBlockCode, TBlockHash> FCodes;
};
