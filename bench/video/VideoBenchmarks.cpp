// Video export against GIF recording, on the same pictures.
//
// Speed: a Game of Life soup of 256 x 256 cells at PixelSize 3 (768 x 768
// pixels), the picture after loading and after each of 200 moves, encoded
// to MP4 (EncodeMp4) and recorded as a plain GIF (RecordPlainGif), each
// written to a file. Target: MP4 at most 1.5 times the GIF, in wall-clock
// time (the encoder runs threads of its own). Run from a release build, for
// example with
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Size: with --write-files FOLDER the program instead writes a busy soup of
// 100 x 100 cells at PixelSize 5 over 60 moves as a compact GIF
// (Soup-compact.gif), as lossless video (Soup-lossless.mp4, .mkv) and as
// plain MP4 (Soup.mp4), and exits; see run-video-bench.sh, which compares
// their sizes. Target: lossless at most 1.5 times the compact GIF.
#include "GifRecorder.h"
#include "TGameOfLife.h"
#include "TMatrixPanel.h"
#include "TVideoWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// A Game of Life grid of Side x Side cells, 30 % of them Active.
std::vector<TBitmap> SoupPictures(int Side, int PixelSize, int Moves) {
    TGameOfLife model;
    model.SetRows(Side);
    model.SetColumns(Side);
    model.SetPixelSize(PixelSize);
    model.SetKeepsHistory(false);
    std::mt19937 random{std::uint32_t(Side)};
    for (int row = 0; row < Side; ++row)
        for (int col = 0; col < Side; ++col)
            if (random() % 100 < 30)
                model.SetCellCode(row, col, ccActive);
    TMatrixPanel panel;
    panel.SetManager(&model);
    std::vector<TBitmap> pictures = {panel.Picture()};
    for (int move = 0; move < Moves; ++move) {
        model.DoMove();
        pictures.push_back(panel.Picture());
    }
    return pictures;
}

const std::vector<TBitmap>& LargeRun() {
    static const std::vector<TBitmap> pictures = SoupPictures(256, 3, 200);
    return pictures;
}

std::string ScratchFile(const char* Name) {
    return (std::filesystem::temp_directory_path() /
            ("tesserine-bench-" + std::to_string(getpid()) + "-" + Name))
        .string();
}

void SaveGif(const std::vector<TBitmap>& Pictures, bool Compact, const std::string& FileName) {
    TGifRecorder recorder;
    recorder.SetCompact(Compact);
    recorder.BeginGifAnimation(Pictures.front().Width(), Pictures.front().Height());
    for (const TBitmap& picture : Pictures)
        recorder.AddGifFrame(picture, false, TGifRecorder::FrameDelayMs);
    recorder.SaveGifAnimation(FileName);
}

void SaveVideo(const std::vector<TBitmap>& Pictures, const TVideoSettings& Settings,
               const std::string& FileName) {
    TVideoWriter writer(FileName, Settings);
    for (const TBitmap& picture : Pictures)
        writer.AddFrame(picture);
    writer.Finish();
}

void RecordPlainGif(benchmark::State& State) {
    const std::string file = ScratchFile("plain.gif");
    for (auto _ : State)
        SaveGif(LargeRun(), false, file);
    std::filesystem::remove(file);
    State.SetItemsProcessed(State.iterations() * std::int64_t(LargeRun().size()));
}

void EncodeMp4(benchmark::State& State) {
    const std::string file = ScratchFile("plain.mp4");
    for (auto _ : State)
        SaveVideo(LargeRun(), {}, file);
    std::filesystem::remove(file);
    State.SetItemsProcessed(State.iterations() * std::int64_t(LargeRun().size()));
}

int WriteFiles(const std::filesystem::path& Folder) {
    std::filesystem::create_directories(Folder);
    const std::vector<TBitmap> soup = SoupPictures(100, 5, 60);
    SaveGif(soup, true, (Folder / "Soup-compact.gif").string());
    SaveVideo(soup, {10, true, 1}, (Folder / "Soup-lossless.mp4").string());
    SaveVideo(soup, {10, true, 1}, (Folder / "Soup-lossless.mkv").string());
    SaveVideo(soup, {}, (Folder / "Soup.mp4").string());
    return 0;
}

} // namespace

BENCHMARK(RecordPlainGif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EncodeMp4)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount == 3 && std::string_view(Arguments[1]) == "--write-files")
        return WriteFiles(Arguments[2]);
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
