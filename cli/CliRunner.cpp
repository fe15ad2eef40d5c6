#include "CliRunner.h"

#include "GifRecorder.h"
#include "ModelFile.h"
#include "ModelFileKind.h"
#include "TEvolution.h"
#include "TMatrixPanel.h"

#include <ostream>

namespace {

// What the window's Active Pixels counter shows for the model.
std::string ActivePixelsText(const TMatrixManager& Model) {
    if (const auto* Evolution = dynamic_cast<const TEvolution*>(&Model))
        return Evolution->ColonyStatistics();
    return std::to_string(Model.ActivePixelsCount());
}

void PrintStatistics(const TMatrixManager& Model, std::ostream& Output) {
    Output << Model.MoveCount() << '\t' << ActivePixelsText(Model) << '\n';
}

// Reads the model as File > Open does: a new model of the extension's kind,
// whose grid becomes its first state.
std::unique_ptr<TMatrixManager> OpenModel(const std::string& FileName) {
    std::unique_ptr<TMatrixManager> Model = CreateModel(*ModelKindOfFileName(FileName));
    LoadModelFile(*Model, FileName);
    Model->SetFirstMatrix(Model->PixelsMatrix());
    return Model;
}

void AddPanelFrame(const TMatrixPanel& Panel, TGifRecorder& Recorder) {
    Recorder.AddGifFrame(Panel.Picture(), false, TGifRecorder::FrameDelayMs);
}

// As the window starts a recording from nothing: a new image of the panel's
// size with the panel's picture as its first frame.
void BeginPanelRecording(const TMatrixPanel& Panel, TGifRecorder& Recorder) {
    Recorder.BeginGifAnimation(Panel.Width(), Panel.Height());
    AddPanelFrame(Panel, Recorder);
}

// As "BeginAnimation" in the window: the panel shows the model (that first
// drawing records nothing), its picture is the first frame, and from now on
// every redraw adds a frame.
void BeginAnimation(TMatrixManager& Model, TMatrixPanel& Panel, TGifRecorder& Recorder) {
    Panel.SetManager(&Model);
    BeginPanelRecording(Panel, Recorder);
    Panel.SetOnMatrixChanged(
        [&Recorder](TMatrixPanel& Sender) { AddPanelFrame(Sender, Recorder); });
}

} // namespace

void RunCli(const TCliOptions& Options, std::ostream& Output) {
    // The panel outlives the model, which refers to it.
    TMatrixPanel Panel;
    TGifRecorder Recorder;
    const std::unique_ptr<TMatrixManager> Model = OpenModel(Options.ModelFile);
    if (Options.GifFile)
        BeginAnimation(*Model, Panel, Recorder);
    if (Options.Stats)
        PrintStatistics(*Model, Output);
    for (std::uint64_t Move = 0; Move < Options.Moves; ++Move) {
        Model->DoMove();
        if (Options.Stats)
            PrintStatistics(*Model, Output);
    }
    if (Options.SaveFile)
        SaveModelFile(*Model, *Options.SaveFile);
    if (Options.StillFile) {
        Panel.SetManager(Model.get());
        BeginPanelRecording(Panel, Recorder);
        Recorder.SaveGifAnimation(*Options.StillFile);
    }
    if (Options.GifFile)
        Recorder.SaveGifAnimation(*Options.GifFile);
}
