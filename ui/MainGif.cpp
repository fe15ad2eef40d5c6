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
void TForm2::SavetoGIF1Click() {
    SaveDialog1.Filter = QStringLiteral("GIF|*.gif");
    SaveDialog1.DefaultExt = QStringLiteral("*.gif");
    FGifSession.RecordShownPictureIfIdle();
    if (!FFileDialogs->ExecuteSave(this, SaveDialog1))
        return;
    FGifSession.Save(ToStdString(SaveDialog1.FileName));
}
