#include "CliRunner.h"

#include "ModelFile.h"
#include "ModelFileKind.h"
#include "TEvolution.h"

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

} // namespace

void RunCli(const TCliOptions& Options, std::ostream& Output) {
    const std::unique_ptr<TMatrixManager> Model = OpenModel(Options.ModelFile);
    if (Options.Stats)
        PrintStatistics(*Model, Output);
    for (std::uint64_t Move = 0; Move < Options.Moves; ++Move) {
        Model->DoMove();
        if (Options.Stats)
            PrintStatistics(*Model, Output);
    }
    if (Options.SaveFile)
        SaveModelFile(*Model, *Options.SaveFile);
}
