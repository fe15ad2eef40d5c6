#include "TGifSession.h"

#include "TMatrixPanel.h"

namespace {
constexpr bool Transparent = false;
}

std::string_view GifModeName(TGifMode Mode) {
    switch (Mode) {
    case TGifMode::None:
        return "None";
    case TGifMode::Stills:
        return "Stills";
    case TGifMode::Animation:
        break;
    }
    return "Animation";
}

void TGifSession::AddToGif() {
    if (FGifMode != TGifMode::Stills)
        BeginRecording();
    AddShownPicture();
    FGifMode = TGifMode::Stills;
}

void TGifSession::BeginAnimation() {
    if (FGifMode == TGifMode::None)
        BeginRecording();
    if (!FShownPictureRecorded)
        AddShownPicture();
    FGifMode = TGifMode::Animation;
}

void TGifSession::PanelRedrawn() {
    FShownPictureRecorded = false;
    if (FGifMode == TGifMode::Animation)
        AddShownPicture();
}

void TGifSession::RecordShownPictureIfIdle() {
    if (FGifMode != TGifMode::None)
        return;
    BeginRecording();
    AddShownPicture();
}

void TGifSession::Save(const std::string& FileName, const TSaveProgress& Progress) {
    FGifRecorder.SaveGifAnimation(FileName, Progress);
    FGifMode = TGifMode::None;
    FShownPictureRecorded = false;
}

void TGifSession::BeginRecording() {
    FGifRecorder.BeginGifAnimation(FPanel.Width(), FPanel.Height());
    FShownPictureRecorded = false;
}

// The frame is painted from the cells straight into colour indices, so that
// a recording of the largest pictures never holds their 24-bit pixels; only
// a picture of more colours than that takes is painted first.
void TGifSession::AddShownPicture() {
    TCellPicture cells = FPanel.CellPicture();
    if (FGifRecorder.AddGifFrame(cells, Transparent, FFrameDelayMs) < 0)
        FGifRecorder.AddGifFrame(FPanel.Picture(), Transparent, FFrameDelayMs);
    FShownPictureRecorded = true;
}
