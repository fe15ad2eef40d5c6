#include "Main.h"

#include "EGifSaveCancelled.h"
#include "TextConversion.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QScopeGuard>

// Shown after a moment over the blocked window, and left open at its end for
// the caller to close; setting the first value starts the dialog's clock.
void TForm2::SetUpSaveProgress(QProgressDialog& Progress, const QString& Title) {
    Progress.setWindowTitle(Translated(Title));
    Progress.setWindowModality(Qt::WindowModal);
    Progress.setMinimumDuration(FSaveProgressDelayMs);
    Progress.setAutoReset(false);
    Progress.setAutoClose(false);
    Progress.setValue(0);
}

void TForm2::AddtoGIF1Click() {
    FGifSession.AddToGif();
    ShowRecordingStatus();
}

void TForm2::BeginAnimation1Click() {
    FGifSession.BeginAnimation();
    ShowRecordingStatus();
}

// The choice holds for the recordings begun after it; one under way keeps
// the coding it began with.
void TForm2::CompactAnimation1Click() {
    FGifSession.SetCompact(CompactAnimation1->isChecked());
}

// With nothing recorded, saves what the panel shows now. A file that cannot
// be written leaves the recording as it was, so the user can try another.
// The dialog proposes the last GIF file chosen, or the caption as a GIF
// name: never the model file that the same dialog last saved. A long
// recording is written with a progress dialog that can cancel the save; the
// window keeps handling its events between frames, and a cancelled save
// keeps the recording and leaves the file as it was.
void TForm2::SavetoGIF1Click() {
    SaveRecording();
}

// Tells whether the recording was saved.
bool TForm2::SaveRecording() {
    const auto showStatus = qScopeGuard([this] { ShowRecordingStatus(); });
    SaveDialog1.Filter = QStringLiteral("GIF|*.gif");
    SaveDialog1.DefaultExt = QStringLiteral("*.gif");
    SaveDialog1.FileName = FLastGifFileName.isEmpty()
                               ? ToQString(CurrentManager()->Caption()) + QStringLiteral(".gif")
                               : FLastGifFileName;
    FGifSession.RecordShownPictureIfIdle();
    if (!FFileDialogs->ExecuteSave(this, SaveDialog1))
        return false;
    FLastGifFileName = SaveDialog1.FileName;
    QProgressDialog progress(Translated(QStringLiteral("Saving the GIF file...")),
                             Translated(QStringLiteral("Cancel")), 0,
                             FGifSession.Recorder().FrameCount(), this);
    SetUpSaveProgress(progress, QStringLiteral("Save to GIF..."));
    try {
        FGifSession.Save(ToStdString(SaveDialog1.FileName), [&](int FramesWritten, int) {
            progress.setValue(FramesWritten);
            // Until the dialog shows and blocks the window, no command may
            // change the recording being written.
            QCoreApplication::processEvents(
                progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
            return !progress.wasCanceled();
        });
    } catch (const EGifSaveCancelled&) {
        // The user chose to stop; the recording waits for another save.
        return false;
    }
    return true;
}
