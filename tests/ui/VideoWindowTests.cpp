#include "GIFImage.h"
#include "Main.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "WindowTestKit.h"

#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// Video export and recording from the window, and the status of a recording.
class TVideoWindowTests : public QObject {
    Q_OBJECT

private slots:
    void recordingsShowTheirFramesInTheStatusBar();
    void exportVideoMovesACopyOfTheModelShown();
    void frameDelayHoldsForTheFramesAddedAfterIt();
};

namespace {

void ClickMove(TForm2& Window) {
    auto& buttons = *Window.findChild<TButtonGroup*>(QStringLiteral("ButtonGroup1"));
    for (int index = 0; index < buttons.Count(); ++index)
        if (buttons.Button(index)->text() == QStringLiteral("Move"))
            QTest::mouseClick(buttons.Button(index), Qt::LeftButton);
}

QString RecordingStatus(TForm2& Window) {
    return Window.findChild<QLabel*>(QStringLiteral("lbRecording"))->text();
}

// The frames ffprobe, a decoder independent of the program, counts in File.
int ProbedFrames(const QString& File) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                 "stream=nb_read_frames", "-of", "csv=p=0", File});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return -1;
    return probe.readAllStandardOutput().trimmed().toInt();
}

} // namespace

// The status bar counts the frames of a GIF and of a video recording while
// they are on; an animation begun after a still does not repeat it; a video
// recording holds every redraw until it stops.
void TVideoWindowTests::recordingsShowTheirFramesInTheStatusBar() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    Trigger(*window, "GameOfLife1");
    QCOMPARE(RecordingStatus(*window), QString());
    Trigger(*window, "AddtoGIF1");
    QCOMPARE(RecordingStatus(*window), "Recording GIF, frames: 1");
    Trigger(*window, "BeginAnimation1");
    QCOMPARE(RecordingStatus(*window), "Recording GIF, frames: 1");
    ClickMove(*window);
    QCOMPARE(RecordingStatus(*window), "Recording GIF, frames: 2");

    Trigger(*window, "LosslessVideo1");
    const QString video = folder.FilePath("recording.mkv");
    dialogs->Answers.push_back(video);
    Trigger(*window, "RecordVideo1");
    QCOMPARE(dialogs->LastShown.Filter, "MP4|*.mp4|WebM|*.webm|Matroska|*.mkv");
    QCOMPARE(RecordingStatus(*window), "Recording GIF, frames: 2   Recording video, frames: 1");
    ClickMove(*window);
    ClickMove(*window);
    QCOMPARE(RecordingStatus(*window), "Recording GIF, frames: 4   Recording video, frames: 3");
    QVERIFY(!QFile::exists(video));
    Trigger(*window, "StopRecording1");
    QCOMPARE(RecordingStatus(*window), "Recording GIF, frames: 4");
    QCOMPARE(ProbedFrames(video), 3);

    dialogs->Answers.push_back(folder.FilePath("recording.gif"));
    Trigger(*window, "SavetoGIF1");
    QCOMPARE(RecordingStatus(*window), QString());
    QCOMPARE(GifFrameCount(folder.FilePath("recording.gif")), 4);
}

// Export Video... asks for the moves and the file, and makes the moves on a
// copy: the model shown keeps its move counter.
void TVideoWindowTests::exportVideoMovesACopyOfTheModelShown() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    Trigger(*window, "GameOfLife1");
    const int movesBefore = window->CurrentManager()->MoveCount();
    TModalWatcher watcher([](QWidget& Dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(&Dialog)) {
            input->setIntValue(5);
            input->accept();
        }
    });
    const QString video = folder.FilePath("export.webm");
    dialogs->Answers.push_back(video);
    Trigger(*window, "ExportVideo1");
    QCOMPARE(watcher.MessageTexts, QStringList());
    QCOMPARE(ProbedFrames(video), 6);
    QCOMPARE(window->CurrentManager()->MoveCount(), movesBefore);
}

// GIF > Frame Delay... sets the delay of every frame added from then on.
void TVideoWindowTests::frameDelayHoldsForTheFramesAddedAfterIt() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "GameOfLife1");
    Trigger(*window, "AddtoGIF1");
    TModalWatcher watcher([](QWidget& Dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(&Dialog)) {
            QCOMPARE(input->intValue(), 1000);
            input->setIntValue(250);
            input->accept();
        }
    });
    Trigger(*window, "FrameDelay1");
    ClickMove(*window);
    Trigger(*window, "AddtoGIF1");
    const TGIFImage* image = window->GifRecorder().WorkingGif();
    QVERIFY(image);
    QCOMPARE(image->FrameList.size(), 2u);
    QCOMPARE(image->FrameList[0]->GraphicControlExtension()->ControlBlock.DelayTime, 100);
    QCOMPARE(image->FrameList[1]->GraphicControlExtension()->ControlBlock.DelayTime, 25);
}

TESSERINE_WINDOW_TEST_MAIN(TVideoWindowTests)
#include "VideoWindowTests.moc"
