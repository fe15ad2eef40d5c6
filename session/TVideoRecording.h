#pragma once

#include "TVideoWriter.h"

#include <memory>
#include <string>

class TMatrixPanel;

// The window's Record Video and Stop Recording: while a recording is on,
// every redraw of the panel adds its picture as a frame, as a GIF animation
// does. The file is chosen when the recording begins (its extension names
// the container) and written when it stops. Refers to the panel (not owned),
// which must outlive it. Errors of the video writer and of the file pass on.
class TVideoRecording {
public:
    explicit TVideoRecording(const TMatrixPanel& Panel);
    ~TVideoRecording();

    bool Recording() const { return FWriter != nullptr; }
    int FrameCount() const { return FWriter ? FWriter->FrameCount() : 0; }

    // Drops a recording under way and starts one with the picture shown as
    // its first frame. A bad file name or setting raises EVideoError and
    // leaves nothing recording.
    void Begin(const std::string& FileName, const TVideoSettings& Settings);
    // Call after every redraw of the panel. A frame that cannot be added
    // (a picture over the panel's limit has no pixels) ends the recording
    // without a file, and the error passes on.
    void PanelRedrawn();
    // Writes the file and ends the recording, which ends too when the
    // writing fails: the frames are in no state to be written again.
    void Stop();
    // Ends the recording without writing anything.
    void Drop() { FWriter.reset(); }

private:
    const TMatrixPanel& FPanel;
    std::unique_ptr<TVideoWriter> FWriter;
};
