// Peak memory of a long recording: 200 frames of a 1024 x 1024 Game of Life
// soup (30 % Active) at one pixel per cell, recorded as the window records an
// animation and saved. Target: the peak resident size at most 64 MB plus
// twice the GIF file's size. At one pixel per cell the panel paints every
// cell as border, so the frames are black; a PixelSize of 3 or more shows the
// cells themselves. Run from a release build:
//   gif_recording_memory [output.gif [PixelSize]]
#include "TGameOfLife.h"
#include "TGifSession.h"
#include "TMatrixPanel.h"

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int Side = 1024;
constexpr int Frames = 200;
constexpr int ActivePercent = 30;
constexpr double Megabyte = 1024.0 * 1024.0;

void FillSoup(TGameOfLife& Model) {
    std::uint32_t state = 12345;
    for (int row = 0; row < Side; ++row)
        for (int col = 0; col < Side; ++col) {
            state = state * 1664525u + 1013904223u;
            if ((state >> 16) % 100 < ActivePercent)
                Model.SetCellCode(row, col, ccActive);
        }
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0 / Megabyte;
}

} // namespace

int main(int ArgumentCount, char** ArgumentValues) {
    const std::string fileName =
        ArgumentCount > 1
            ? ArgumentValues[1]
            : (std::filesystem::temp_directory_path() / "tesserine-recording-memory.gif").string();
    const int pixelSize = ArgumentCount > 2 ? std::stoi(ArgumentValues[2]) : 1;
    TGameOfLife model;
    model.SetRows(Side);
    model.SetColumns(Side);
    model.SetPixelSize(pixelSize);
    FillSoup(model);
    TMatrixPanel panel;
    panel.SetManager(&model);
    TGifSession gif(panel);
    panel.SetOnMatrixChanged([&gif](TMatrixPanel&) { gif.PanelRedrawn(); });
    gif.BeginAnimation();
    for (int move = 1; move < Frames; ++move)
        model.DoMove();
    const int frames = gif.Recorder().FrameCount();
    const double recordedMegabytes = double(gif.Recorder().RecordedBytes()) / Megabyte;
    gif.Save(fileName);
    const double fileMegabytes = double(std::filesystem::file_size(fileName)) / Megabyte;
    const double peak = PeakResidentMegabytes();
    const double target = 64.0 + 2.0 * fileMegabytes;
    std::printf("frames %d of %dx%d, picture %dx%d\n", frames, Side, Side, panel.Width(),
                panel.Height());
    std::printf("coded data held %.1f MB, GIF file %.1f MB\n", recordedMegabytes, fileMegabytes);
    std::printf("peak resident %.1f MB, target at most %.1f MB: %s\n", peak, target,
                peak <= target ? "met" : "MISSED");
    return peak <= target ? 0 : 1;
}
