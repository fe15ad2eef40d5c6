#pragma once

#include <stdexcept>

// The error of the GIF classes. Its message is meant for the user and is shown
// as it stands; the texts are collected in GIFMessages.
class GIFException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace GIFMessages {
constexpr const char* ImageWidthTooSmall = "Image width too small for contained frames";
constexpr const char* ImageHeightTooSmall = "Image height too small for contained frames";
constexpr const char* ImageExceedsScreen = "Image exceeds Logical Screen size";
constexpr const char* InvalidPixelCoordinates = "Invalid pixel coordinates";
constexpr const char* ColorTableOverflow = "Color table overflow";
constexpr const char* InvalidColorIndex = "Invalid color index";
constexpr const char* UnsupportedVersion = "Unsupported GIF version";
constexpr const char* ColorNotInTable = "Color not in color table";
// A GIF stores sizes in 16 bits; a larger picture would make a corrupt file.
constexpr const char* ImageTooLarge =
    "Image too large for a GIF file: width and height must be at most 65535 pixels";
// A GIF of no pixels holds no image at all; the panel's picture is empty for
// a model of no rows or columns and for one too large to draw.
constexpr const char* NoPixelsToSave = "The picture has no pixels to save";
} // namespace GIFMessages
