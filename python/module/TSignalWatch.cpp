#include "TSignalWatch.h"

#include <pybind11/pybind11.h>

bool TSignalWatch::Pending() {
    const auto now = std::chrono::steady_clock::now();
    if (now - FLastCheck < CheckInterval)
        return false;
    FLastCheck = now;
    const pybind11::gil_scoped_acquire locked;
    return PyErr_CheckSignals() != 0;
}
