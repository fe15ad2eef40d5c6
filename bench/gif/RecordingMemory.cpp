// Peak memory of recording and saving animations at the largest pictures:
// Game of Life grids of 2730 x 2730 cells at PixelSize 3, 8190 x 8190
// pixels, recorded as the window and the command-line tool record an
// animation (a frame per move, the panel painting only what is read) and
// saved, plain and compact: a 30 % soup, whose frames are large, and an
// empty grid, whose file is small, so that the working memory alone must
// fit the allowance. Each case runs in a process of its own, whose peak
// resident size must stay within 64 MB plus twice the GIF file's size; it
// fails when a case passes its bound. The test command runs the short
// cases from the release build; --all adds the long recordings (101 plain
// and 301 compact frames of the soup, some minutes each). Given a case's
// name and a file, it records that one case into the file and prints its
// peak:
//   gif_recording_memory [--all | CASE FILE]
#include "AnimationRecording.h"
#include "ChildPeak.h"
#include "TGameOfLife.h"
#include "TGifSession.h"
#include "TMatrixPanel.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double Megabyte = 1024.0 * 1024.0;
constexpr std::size_t AllowedBaseBytes = std::size_t(64) << 20;

struct TCase {
    const char* Name;
    int ActivePercent;
    int Frames;
    bool Compact;
    // Run only with --all.
    bool Long;
};

constexpr int Side = 2730;
constexpr int PixelSize = 3;

const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = {
        {"PlainSoup", 30, 6, false, false},      {"CompactSoup", 30, 6, true, false},
        {"PlainEmpty", 0, 6, false, false},      {"CompactEmpty", 0, 6, true, false},
        {"PlainSoupLong", 30, 101, false, true}, {"CompactSoupLong", 30, 301, true, true},
    };
    return cases;
}

void FillSoup(TGameOfLife& Model, int ActivePercent) {
    Model.EditCells([ActivePercent](TBitGrid& Grid) {
        std::uint32_t state = 12345;
        for (int row = 0; row < Side; ++row)
            for (int col = 0; col < Side; ++col) {
                state = state * 1664525u + 1013904223u;
                if (int((state >> 16) % 100) < ActivePercent)
                    Grid.SetCode(row, col, ccActive);
            }
    });
}

// The high-water mark of this process's own memory; getrusage would carry
// over the peak of the process that started it, across the exec.
// In the child: the frame for the grid as it starts and one after each move.
int RecordOne(const TCase& Case, const std::string& FileName) {
    TGameOfLife model;
    model.SetRows(Side);
    model.SetColumns(Side);
    model.SetPixelSize(PixelSize);
    model.SetKeepsHistory(false);
    FillSoup(model, Case.ActivePercent);
    TMatrixPanel panel;
    panel.SetPaintingDeferred(true);
    TGifSession gif(panel);
    gif.SetCompact(Case.Compact);
    BeginAnimation(model, panel, gif);
    for (int move = 1; move < Case.Frames; ++move)
        model.DoMove();
    const int frames = gif.Recorder().FrameCount();
    gif.Save(FileName);
    std::printf("%zu %d frames of %dx%d\n", PeakResidentBytes(), frames, panel.Width(),
                panel.Height());
    return 0;
}

bool MeasureCase(const TCase& Case, const fs::path& Folder) {
    const fs::path file = Folder / (std::string(Case.Name) + ".gif");
    const std::string output = ChildOutput({Case.Name, file.string()});
    std::error_code error;
    const std::size_t size = fs::file_size(file, error);
    fs::remove(file, error);
    const std::size_t peak = std::stoull(output.empty() ? "0" : output);
    const std::size_t allowed = 2 * size + AllowedBaseBytes;
    const bool kept = peak > 0 && size > 0 && peak <= allowed;
    std::printf("%-16s %7.1f MB file  %7.1f MB peak  %7.1f MB allowed  %s  %s", Case.Name,
                double(size) / Megabyte, double(peak) / Megabyte, double(allowed) / Megabyte,
                kept ? "ok  " : "OVER", output.substr(output.find(' ') + 1).c_str());
    std::fflush(stdout);
    return kept;
}

} // namespace

int main(int ArgumentCount, char** ArgumentValues) {
    if (ArgumentCount == 3) {
        for (const TCase& oneCase : Cases())
            if (oneCase.Name == std::string(ArgumentValues[1]))
                return RecordOne(oneCase, ArgumentValues[2]);
        std::fprintf(stderr, "No case %s\n", ArgumentValues[1]);
        return 2;
    }
    const bool all = ArgumentCount == 2 && std::string(ArgumentValues[1]) == "--all";
    const fs::path folder =
        fs::temp_directory_path() / ("tesserine-recording-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    bool allKept = true;
    for (const TCase& oneCase : Cases())
        if (all || !oneCase.Long)
            allKept = MeasureCase(oneCase, folder) && allKept;
    fs::remove_all(folder);
    return allKept ? 0 : 1;
}
