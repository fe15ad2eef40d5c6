#include "VideoExport.h"

#include "ModelText.h"
#include "PictureLimit.h"
#include "TMatrixManager.h"
#include "TMatrixPanel.h"
#include "TModelKind.h"

namespace {

// The model text holds everything a move depends on.
std::unique_ptr<TMatrixManager> CopyOf(const TMatrixManager& Model) {
    std::unique_ptr<TMatrixManager> copy = CreateModel(Model.Kind());
    copy->SetKeepsHistory(false);
    ReadModelText(ModelTextOf(Model), *copy);
    return copy;
}

} // namespace

void ExportVideo(const TMatrixManager& Model, bool GridLines, std::uint64_t Moves,
                 const std::string& FileName, const TVideoSettings& Settings,
                 const TVideoProgress& Progress) {
    TVideoWriter writer(FileName, Settings);
    CheckPictureSize(Model);
    const std::unique_ptr<TMatrixManager> model = CopyOf(Model);
    TMatrixPanel panel;
    panel.SetGridLines(GridLines);
    panel.SetManager(model.get());
    writer.AddFrame(panel.Picture());
    for (std::uint64_t move = 1; move <= Moves; ++move) {
        model->DoMove();
        writer.AddFrame(panel.Picture());
        if (Progress && !Progress(move, Moves))
            throw EVideoCancelled();
    }
    writer.Finish();
}
