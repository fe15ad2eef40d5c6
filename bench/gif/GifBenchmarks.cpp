// Run from a release build, for example with
//   --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Targets: ReduceToPalette (and a whole recorded frame) at most twice
// DrawMatrix for the same panel picture; Lzw at most Giflib for the same
// indices.
#include "ColourReduction.h"
#include "GifRecorder.h"
#include "TGIFImage.h"
#include "TGIFStream.h"
#include "TGameOfLife.h"
#include "TLZWEncoder.h"
#include "TMatrixPanel.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// A panel showing a Game of Life grid of Side x Side cells of 10 pixels with
// Density percent of them Active and a few walls: 30 is a crowded grid (the
// hardest case), 5 more like the samples.
struct TPanelFixture {
    TPanelFixture(int Side, int Density) {
        Model.SetRows(Side);
        Model.SetColumns(Side);
        Model.SetPixelSize(10);
        std::uint32_t state = 12345;
        for (int row = 0; row < Side; ++row)
            for (int col = 0; col < Side; ++col) {
                state = state * 1664525u + 1013904223u;
                const std::uint32_t dice = (state >> 16) % 100;
                Model.SetCellCode(row, col,
                                  dice < std::uint32_t(Density)       ? ccActive
                                  : dice < std::uint32_t(Density) + 2 ? ccWall
                                                                      : ccEmpty);
            }
        Panel.SetManager(&Model);
    }

    TGameOfLife Model;
    TMatrixPanel Panel;
};

TPanelFixture PanelFor(const benchmark::State& State) {
    return TPanelFixture(int(State.range(0)) / 10, int(State.range(1)));
}

void Pixels(benchmark::State& State, const TBitmap& Picture) {
    State.SetItemsProcessed(State.iterations() * Picture.Width() * Picture.Height());
}

void DrawMatrix(benchmark::State& State) {
    TPanelFixture fixture = PanelFor(State);
    for (auto _ : State) {
        fixture.Panel.DrawMatrix();
        benchmark::DoNotOptimize(fixture.Panel.Picture().Bytes().data());
    }
    Pixels(State, fixture.Panel.Picture());
}

void ReduceToPalette(benchmark::State& State) {
    TPanelFixture fixture = PanelFor(State);
    for (auto _ : State) {
        TIndexedBitmap reduced =
            ReduceToPalette(fixture.Panel.Picture(), TReductionMethod::OctreeWithSystemColours,
                            TDitherMethod::FloydSteinberg);
        benchmark::DoNotOptimize(reduced.Indices.data());
    }
    Pixels(State, fixture.Panel.Picture());
}

// What a redraw costs while an animation is recorded: the frame built and
// reduced, with its extensions.
void AddGifFrame(benchmark::State& State) {
    TPanelFixture fixture = PanelFor(State);
    TGifRecorder recorder;
    int frames = 0;
    for (auto _ : State) {
        if (frames++ % 16 == 0) {
            State.PauseTiming();
            recorder.BeginGifAnimation(fixture.Panel.Width(), fixture.Panel.Height());
            State.ResumeTiming();
        }
        recorder.AddGifFrame(fixture.Panel.Picture(), false, TGifRecorder::FrameDelayMs);
    }
    Pixels(State, fixture.Panel.Picture());
}

// The indices of a panel picture, as the coder receives them.
TPixelIndices PanelIndices(const benchmark::State& State) {
    TPanelFixture fixture = PanelFor(State);
    return ReduceToPalette(fixture.Panel.Picture(), TReductionMethod::OctreeWithSystemColours,
                           TDitherMethod::FloydSteinberg)
        .Indices;
}

void Lzw(benchmark::State& State) {
    const TPixelIndices indices = PanelIndices(State);
    std::size_t bytes = 0;
    for (auto _ : State) {
        std::ostringstream out;
        TGIFStream stream(out);
        TLZWEncoder(stream).EncodePixels(indices.data(), indices.size(), 256, 8);
        bytes = out.view().size();
        benchmark::DoNotOptimize(bytes);
    }
    State.SetItemsProcessed(State.iterations() * std::int64_t(indices.size()));
    State.counters["bytes"] = double(bytes);
}

int AppendOutput(GifFileType* File, const GifByteType* Bytes, int Count) {
    auto* output = static_cast<std::string*>(File->UserData);
    output->append(reinterpret_cast<const char*>(Bytes), std::size_t(Count));
    return Count;
}

// giflib's encoder on the same indices: only EGifPutLine is timed.
void Giflib(benchmark::State& State) {
    const int size = int(State.range(0));
    TPixelIndices indices = PanelIndices(State);
    std::size_t bytes = 0;
    for (auto _ : State) {
        State.PauseTiming();
        std::string output;
        int error = 0;
        GifFileType* file = EGifOpen(&output, AppendOutput, &error);
        ColorMapObject* colours = GifMakeMapObject(256, nullptr);
        EGifPutScreenDesc(file, size, size, 8, 0, nullptr);
        EGifPutImageDesc(file, 0, 0, size, size, false, colours);
        const std::size_t header = output.size();
        State.ResumeTiming();
        if (EGifPutLine(file, indices.data(), int(indices.size())) != GIF_OK)
            State.SkipWithError("giflib failed");
        State.PauseTiming();
        bytes = output.size() - header;
        EGifCloseFile(file, &error);
        GifFreeMapObject(colours);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * std::int64_t(indices.size()));
    State.counters["bytes"] = double(bytes);
}

} // namespace

// Picture size in pixels and percentage of Active cells.
void Panels(benchmark::internal::Benchmark* Benchmark) {
    Benchmark->ArgNames({"size", "active"})->Unit(benchmark::kMicrosecond);
    for (int size : {490, 2000})
        for (int density : {5, 30})
            Benchmark->Args({size, density});
}

BENCHMARK(DrawMatrix)->Apply(Panels);
BENCHMARK(ReduceToPalette)->Apply(Panels);
BENCHMARK(AddGifFrame)->Apply(Panels);
BENCHMARK(Lzw)->Apply(Panels);
BENCHMARK(Giflib)->Apply(Panels);
