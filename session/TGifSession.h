#pragma once

#include "GifRecorder.h"

#include <cstdint>
#include <string>
#include <string_view>

class TMatrixPanel;

// What is being recorded of the panel's picture.
enum class TGifMode : std::uint8_t {
    // Nothing: a save records the picture shown at that moment.
    None = 0,
    // Pictures added one by one with "Add to GIF".
    Stills = 1,
    // An animation: every redraw of the panel adds a frame.
    Animation = 2,
};

// "None", "Stills" or "Animation".
std::string_view GifModeName(TGifMode Mode);

// The GIF commands of the window and of the command-line tool: "Add to GIF",
// "BeginAnimation", the frame of each redraw during an animation, and "Save
// to GIF...". Owns the recorder; refers to the panel whose picture it
// records (not owned), which must outlive it. Every frame is opaque and
// lasts the frame delay, one second unless set. Errors of the GIF classes
// and of files pass on to the caller.
class TGifSession {
public:
    explicit TGifSession(const TMatrixPanel& Panel) : FPanel(Panel) {}

    TGifMode Mode() const { return FGifMode; }
    const TGifRecorder& Recorder() const { return FGifRecorder; }
    // Whether the recordings begun from now on (by "Add to GIF",
    // "BeginAnimation" or a save with nothing recorded) are compact: each
    // frame after the first stores only what changed. Off at first; a
    // recording under way keeps the coding it began with.
    void SetCompact(bool Value) { FGifRecorder.SetCompact(Value); }
    bool Compact() const { return FGifRecorder.Compact(); }
    // How long each frame added from now on shows, in milliseconds.
    void SetFrameDelay(std::uint16_t DelayMs) { FFrameDelayMs = DelayMs; }
    std::uint16_t FrameDelay() const { return FFrameDelayMs; }

    // Adds the picture shown as a frame of a collection, which starts anew
    // unless one is being collected.
    void AddToGif();
    // Records every redraw from now on, starting with the picture shown; an
    // earlier collection goes on as the animation's start, and a picture it
    // already ends with is not added twice.
    void BeginAnimation();
    // Call after every redraw of the panel: adds a frame during an animation.
    void PanelRedrawn();
    // Before a save is offered: with nothing recorded, records the picture
    // shown now, so a save writes it as a still.
    void RecordShownPictureIfIdle();
    // Writes the recording and ends it, telling Progress (when set) after
    // every frame. After a failure, or a cancel through Progress
    // (EGifSaveCancelled), every frame is kept and the mode stays, so the
    // user can choose another file or save later.
    void Save(const std::string& FileName, const TSaveProgress& Progress = {});

private:
    void BeginRecording();
    void AddShownPicture();

    const TMatrixPanel& FPanel;
    TGifRecorder FGifRecorder;
    TGifMode FGifMode = TGifMode::None;
    std::uint16_t FFrameDelayMs = TGifRecorder::FrameDelayMs;
    // The last frame added is the picture shown: no redraw since.
    bool FShownPictureRecorded = false;
};
