#pragma once

#include <stdexcept>

// Raised when a GIF file cannot be created or written: "Cannot create file
// "%s". %s", with the full path and the system's reason.
class EGIFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
