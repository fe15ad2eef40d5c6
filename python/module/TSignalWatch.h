#pragma once

#include <chrono>

// Lets Ctrl+C (KeyboardInterrupt) end a long run of moves made without the
// interpreter's lock. Pending takes the lock back to ask Python for a signal
// only when CheckInterval has gone by since it last asked, so that a run of
// small moves pays for a clock reading, not for the lock; a signal found
// stays set as Python's error, which the caller raises once it holds the
// lock again.
class TSignalWatch {
public:
    bool Pending();

private:
    static constexpr std::chrono::milliseconds CheckInterval{100};
    std::chrono::steady_clock::time_point FLastCheck = std::chrono::steady_clock::now();
};
