#pragma once

#include <stdexcept>

// Raised out of a GIF save when its progress callback asked to stop. The save
// has then left the file as it was; the caller ends quietly, as the user
// chose to.
class EGifSaveCancelled : public std::runtime_error {
public:
    EGifSaveCancelled() : std::runtime_error("The GIF save was cancelled") {}
};
