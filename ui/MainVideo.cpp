#include "Main.h"

#include "NewAction.h"
#include "TApplication.h"
#include "TextConversion.h"
#include "VideoExport.h"
#include "VideoLimits.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStatusBar>

namespace {

// As many moves as an export may ask for; a progress dialog counts them in
// an int.
constexpr int MaxExportMoves = 1000000;
// A GIF holds a frame's delay in hundredths of a second; the recorder takes
// it in milliseconds of 16 bits.
constexpr int MaxFrameDelayMs = 65535;

} // namespace

// File > Export Video..., Record Video... and Stop Recording beside the GIF
// commands; the frame delay in the GIF menu; the frame rate and the lossless
// choice in a Video menu of their own; the recording's field in the status
// bar.
void TForm2::CreateRecordingCommands() {
    ExportVideo1 =
        NewAction(QStringLiteral("Export Video..."), QStringLiteral("ExportVideo1"), this);
    RecordVideo1 =
        NewAction(QStringLiteral("Record Video..."), QStringLiteral("RecordVideo1"), this);
    StopRecording1 =
        NewAction(QStringLiteral("Stop Recording"), QStringLiteral("StopRecording1"), this);
    File1->insertSeparator(Copy1);
    File1->insertActions(Copy1, {ExportVideo1, RecordVideo1, StopRecording1});
    File1->insertSeparator(Copy1);
    FrameDelay1 = NewAction(QStringLiteral("Frame Delay..."), QStringLiteral("FrameDelay1"), this);
    Gif1->addAction(FrameDelay1);
    Video1 = new QMenu(QStringLiteral("Video"), this);
    Video1->setObjectName(QStringLiteral("Video1"));
    menuBar()->insertMenu(View1->menuAction(), Video1);
    VideoFrameRate1 =
        NewAction(QStringLiteral("Frame Rate..."), QStringLiteral("VideoFrameRate1"), this);
    LosslessVideo1 =
        NewAction(QStringLiteral("Lossless Video"), QStringLiteral("LosslessVideo1"), this);
    LosslessVideo1->setCheckable(true);
    Video1->addActions({VideoFrameRate1, LosslessVideo1});
    lbRecording = new QLabel(statusBar());
    lbRecording->setObjectName(QStringLiteral("lbRecording"));
    lbRecording->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(lbRecording);

    connect(ExportVideo1, &QAction::triggered, this, Guarded(this, &TForm2::ExportVideo1Click));
    connect(RecordVideo1, &QAction::triggered, this, Guarded(this, &TForm2::RecordVideo1Click));
    connect(StopRecording1, &QAction::triggered, this, Guarded(this, &TForm2::StopRecording1Click));
    connect(FrameDelay1, &QAction::triggered, this, Guarded(this, &TForm2::FrameDelay1Click));
    connect(VideoFrameRate1, &QAction::triggered, this,
            Guarded(this, &TForm2::VideoFrameRate1Click));
    connect(LosslessVideo1, &QAction::triggered, this,
            [this](bool Checked) { FVideoSettings.Lossless = Checked; });
    ShowRecordingStatus();
}

// Asks for a number in a dialog named Name; returns it, or nothing when the
// user cancels.
std::optional<int> TForm2::AskNumber(const char* Name, const QString& Title, const QString& Label,
                                     int Minimum, int Maximum, int Value) {
    QInputDialog dialog(this);
    dialog.setObjectName(QString::fromLatin1(Name));
    dialog.setWindowTitle(Translated(Title));
    dialog.setLabelText(Translated(Label));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(Minimum, Maximum);
    dialog.setIntValue(Value);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.intValue();
}

// The extension chooses the kind of video; the dialog proposes the last
// video file chosen, or the caption as an MP4 name.
bool TForm2::ChooseVideoFile() {
    SaveDialog1.Filter = QStringLiteral("MP4|*.mp4|WebM|*.webm|Matroska|*.mkv");
    SaveDialog1.DefaultExt = QStringLiteral("*.mp4");
    SaveDialog1.FileName = FLastVideoFileName.isEmpty()
                               ? ToQString(CurrentManager()->Caption()) + QStringLiteral(".mp4")
                               : FLastVideoFileName;
    if (!FFileDialogs->ExecuteSave(this, SaveDialog1))
        return false;
    FLastVideoFileName = SaveDialog1.FileName;
    return true;
}

// Makes the moves on a copy of the model shown, as tesserine-cli --video
// does, so the window's model stays as it is. The progress dialog shows
// after a moment and can cancel; a cancelled export writes nothing.
void TForm2::ExportVideo1Click() {
    const std::optional<int> moves =
        AskNumber("ExportVideoDialog", QStringLiteral("Export Video..."), QStringLiteral("Moves:"),
                  0, MaxExportMoves, 100);
    if (!moves || !ChooseVideoFile())
        return;
    QProgressDialog progress(Translated(QStringLiteral("Writing the video...")),
                             Translated(QStringLiteral("Cancel")), 0, *moves, this);
    SetUpSaveProgress(progress, QStringLiteral("Export Video..."));
    try {
        ExportVideo(*CurrentManager(), FMatrixPanel.GridLines(), std::uint64_t(*moves),
                    ToStdString(SaveDialog1.FileName), FVideoSettings,
                    [&](std::uint64_t MovesMade, std::uint64_t) {
                        progress.setValue(int(MovesMade));
                        // Until the dialog shows and blocks the window, no
                        // command may change the model being copied.
                        QCoreApplication::processEvents(progress.isVisible()
                                                            ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
                        return !progress.wasCanceled();
                    });
    } catch (const EVideoCancelled&) {
        // The user chose to stop; no file was written.
    }
}

// The file is chosen first; from then on every redraw is a frame, as in a
// GIF animation, until Stop Recording writes the file.
void TForm2::RecordVideo1Click() {
    const auto showStatus = qScopeGuard([this] { ShowRecordingStatus(); });
    if (ChooseVideoFile())
        FVideoRecording.Begin(ToStdString(SaveDialog1.FileName), FVideoSettings);
}

void TForm2::StopRecording1Click() {
    const auto showStatus = qScopeGuard([this] { ShowRecordingStatus(); });
    FVideoRecording.Stop();
}

void TForm2::FrameDelay1Click() {
    const std::optional<int> delay = AskNumber("FrameDelayDialog", QStringLiteral("Frame Delay..."),
                                               QStringLiteral("Milliseconds per frame:"), 0,
                                               MaxFrameDelayMs, FGifSession.FrameDelay());
    if (delay)
        FGifSession.SetFrameDelay(std::uint16_t(*delay));
}

void TForm2::VideoFrameRate1Click() {
    const std::optional<int> rate =
        AskNumber("VideoFrameRateDialog", QStringLiteral("Frame Rate..."),
                  QStringLiteral("Frames per second:"), VideoLimits::MinFramesPerSecond,
                  VideoLimits::MaxFramesPerSecond, FVideoSettings.FramesPerSecond);
    if (rate)
        FVideoSettings.FramesPerSecond = *rate;
}

// Tells, while a GIF or a video is being recorded, how many frames it has.
void TForm2::ShowRecordingStatus() {
    QStringList parts;
    if (FGifSession.Mode() != TGifMode::None)
        parts.append(Translated(QStringLiteral("Recording GIF, frames: %1"))
                         .arg(FGifSession.Recorder().FrameCount()));
    if (FVideoRecording.Recording())
        parts.append(Translated(QStringLiteral("Recording video, frames: %1"))
                         .arg(FVideoRecording.FrameCount()));
    lbRecording->setText(parts.join(QStringLiteral("   ")));
    RecordVideo1->setEnabled(!FVideoRecording.Recording());
    StopRecording1->setEnabled(FVideoRecording.Recording());
}
