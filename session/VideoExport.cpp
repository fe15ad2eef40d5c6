#include "VideoExport.h"

#include "PictureLimit.h"
#include "TMatrixManager.h"
#include "TMatrixPanel.h"

void ExportVideo(TMatrixManager& Model, TMatrixPanel& Panel, std::uint64_t Moves,
                 const std::string& FileName, const TVideoSettings& Settings,
                 const TVideoProgress& Progress) {
    TVideoWriter writer(FileName, Settings);
    CheckPictureSize(Model);
    Panel.SetManager(&Model);
    writer.AddFrame(Panel.Picture());
    for (std::uint64_t move = 1; move <= Moves; ++move) {
        Model.DoMove();
        writer.AddFrame(Panel.Picture());
        if (Progress && !Progress(move, Moves))
            throw EVideoCancelled();
    }
    writer.Finish();
}
