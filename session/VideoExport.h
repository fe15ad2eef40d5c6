#pragma once

#include "TVideoWriter.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

class TMatrixManager;

// Told after each frame of an export with the moves made so far and the
// moves asked for; returns whether the export should go on.
using TVideoProgress = std::function<bool(std::uint64_t MovesMade, std::uint64_t Moves)>;

// Raised out of ExportVideo when its progress asked to stop; the file is
// left as it was.
class EVideoCancelled : public std::runtime_error {
public:
    EVideoCancelled() : std::runtime_error("The video export was cancelled") {}
};

// File > Export Video...: writes Moves + 1 frames to FileName, the model's
// picture as it stands and after each move (whatever redraws a move makes),
// drawn with or without grid lines as the window shows them. The moves are
// made on a copy, so the model, its history and a recording of it stay as
// they are. A picture over the panel's limit is refused before any move
// (EPictureTooLargeError); errors of the video writer and of the file pass
// on, and nothing is written unless every frame is.
void ExportVideo(const TMatrixManager& Model, bool GridLines, std::uint64_t Moves,
                 const std::string& FileName, const TVideoSettings& Settings,
                 const TVideoProgress& Progress = {});
