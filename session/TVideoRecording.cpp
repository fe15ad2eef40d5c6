#include "TVideoRecording.h"

#include "TMatrixPanel.h"

TVideoRecording::TVideoRecording(const TMatrixPanel& Panel) : FPanel(Panel) {}

TVideoRecording::~TVideoRecording() = default;

void TVideoRecording::Begin(const std::string& FileName, const TVideoSettings& Settings) {
    FWriter.reset();
    auto writer = std::make_unique<TVideoWriter>(FileName, Settings);
    writer->AddFrame(FPanel.Picture());
    FWriter = std::move(writer);
}

void TVideoRecording::PanelRedrawn() {
    if (!FWriter)
        return;
    try {
        FWriter->AddFrame(FPanel.Picture());
    } catch (...) {
        FWriter.reset();
        throw;
    }
}

void TVideoRecording::Stop() {
    const std::unique_ptr<TVideoWriter> writer = std::move(FWriter);
    if (writer)
        writer->Finish();
}
