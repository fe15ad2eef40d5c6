#pragma once

#include <stdexcept>

// Raised when the tool's standard output cannot be written, for instance on
// a full disk: "Cannot write the statistics: " and the system's reason.
class EOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
