#pragma once

// The settings a video may have; the writer refuses others with EVideoError.
namespace VideoLimits {
// Frame rates from one picture a second to what screens show.
constexpr int MinFramesPerSecond = 1;
constexpr int MaxFramesPerSecond = 120;
// Enough to show each cell of a small grid as a block on a screen.
constexpr int MinScale = 1;
constexpr int MaxScale = 16;
} // namespace VideoLimits
