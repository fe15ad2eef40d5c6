#pragma once

#include <stdexcept>
#include <string>

class TBitmap;

// Raised for a picture that a PNG cannot hold, with the message for the user.
class EPngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "The picture has no pixels to save": the panel's picture of a grid with no
// rows or columns, or of one too large to draw.
inline constexpr const char* NoPixelsForPng = "The picture has no pixels to save";

// The picture as a PNG file: 8-bit RGB, not interlaced, its rows unfiltered
// and deflated with zlib. Raises EPngError for a picture without pixels.
std::string EncodePng(const TBitmap& Picture);

// Writes EncodePng's file as every save does (see ReplaceFile).
void SavePng(const TBitmap& Picture, const std::string& FileName);
