#pragma once

#include <cstdint>

// A colour as the drawing code names it: $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clPurple = 0x800080;
constexpr TColor clGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;

// One pixel of a 24-bit picture.
struct TRgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend bool operator==(const TRgb&, const TRgb&) = default;
};

constexpr TRgb RgbOf(TColor Color) {
    return TRgb{static_cast<std::uint8_t>(Color & 0xFF), static_cast<std::uint8_t>((Color >> 8) & 0xFF),
                static_cast<std::uint8_t>((Color >> 16) & 0xFF)};
}

constexpr TColor ColorOf(TRgb Rgb) {
    return TColor(Rgb.Red) | (TColor(Rgb.Green) << 8) | (TColor(Rgb.Blue) << 16);
}
