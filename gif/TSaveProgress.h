#pragma once

#include <functional>

// Told after each frame a save has written, with the number written so far
// and the number of frames in all; returns whether the save should go on. A
// caller with a window shows the progress and lets the user cancel; the
// window may handle its events from here, as a long save runs on its thread.
using TSaveProgress = std::function<bool(int FramesWritten, int FrameCount)>;
