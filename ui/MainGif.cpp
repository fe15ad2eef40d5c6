#include "Main.h"

#include "TextConversion.h"

void TForm2::AddtoGIF1Click() {
    FGifSession.AddToGif();
}

void TForm2::BeginAnimation1Click() {
    FGifSession.BeginAnimation();
}

// With nothing recorded, saves what the panel shows now. A file that cannot
// be written leaves the recording as it was, so the user can try another.
// The dialog proposes the last GIF file chosen, or the caption as a GIF
// name: never the model file that the same dialog last saved.
void TForm2::SavetoGIF1Click() {
    SaveRecording();
}

// Tells whether the recording was saved.
bool TForm2::SaveRecording() {
    SaveDialog1.Filter = QStringLiteral("GIF|*.gif");
    SaveDialog1.DefaultExt = QStringLiteral("*.gif");
    SaveDialog1.FileName = FLastGifFileName.isEmpty()
                               ? ToQString(CurrentManager()->Caption()) + QStringLiteral(".gif")
                               : FLastGifFileName;
    FGifSession.RecordShownPictureIfIdle();
    if (!FFileDialogs->ExecuteSave(this, SaveDialog1))
        return false;
    FLastGifFileName = SaveDialog1.FileName;
    FGifSession.Save(ToStdString(SaveDialog1.FileName));
    return true;
}
