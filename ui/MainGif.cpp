#include "Main.h"

#include "TextConversion.h"

// Frames of every recording last one second and are never transparent.
namespace {
constexpr bool Transparent = false;
}

void TForm2::AddtoGIF1Click() {
    if (FGifMode != 1)
        BeginPanelRecording();
    AddPanelFrame();
    FGifMode = 1;
}

void TForm2::BeginAnimation1Click() {
    if (FGifMode == 0)
        BeginPanelRecording();
    AddPanelFrame();
    FGifMode = 2;
}

// With nothing recorded, saves what the panel shows now. A file that cannot
// be written leaves the recording as it was, so the user can try another.
void TForm2::SavetoGIF1Click() {
    SaveDialog1.Filter = QStringLiteral("GIF|*.gif");
    SaveDialog1.DefaultExt = QStringLiteral("*.gif");
    if (FGifMode == 0) {
        BeginPanelRecording();
        AddPanelFrame();
    }
    if (!FFileDialogs->ExecuteSave(this, SaveDialog1))
        return;
    FGifRecorder.SaveGifAnimation(ToStdString(SaveDialog1.FileName));
    FGifMode = 0;
}

void TForm2::BeginPanelRecording() {
    FGifRecorder.BeginGifAnimation(FMatrixPanel.Width(), FMatrixPanel.Height());
}

void TForm2::AddPanelFrame() {
    FGifRecorder.AddGifFrame(FMatrixPanel.Picture(), Transparent, TGifRecorder::FrameDelayMs);
}
