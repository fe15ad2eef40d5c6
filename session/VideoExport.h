#pragma once

#include "TVideoWriter.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

class TMatrixManager;
class TMatrixPanel;

// Told after each frame of an export with the moves made so far and the
// moves asked for; returns whether the export should go on.
using TVideoProgress = std::function<bool(std::uint64_t MovesMade, std::uint64_t Moves)>;

// Raised out of ExportVideo when its progress asked to stop; the file is
// left as it was.
class EVideoCancelled : public std::runtime_error {
public:
    EVideoCancelled() : std::runtime_error("The video export was cancelled") {}
};

// File > Export Video... and --video: shows the model on the panel and
// writes Moves + 1 frames to FileName, the picture shown at the start and
// after each move (whatever redraws a move makes), as PNG export writes it.
// The model is left after its last move. Errors of the video writer and of
// the file pass on; nothing is written unless every frame is.
void ExportVideo(TMatrixManager& Model, TMatrixPanel& Panel, std::uint64_t Moves,
                 const std::string& FileName, const TVideoSettings& Settings,
                 const TVideoProgress& Progress = {});
