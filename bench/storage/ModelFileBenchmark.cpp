#include "ModelFile.h"
#include "ModelText.h"
#include "TMedianReporter.h"
#include "TTesserine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Writing and reading a 2048 x 2048 model should each take at most ten times
// as long as reading its file into memory with one plain read: the text is
// about 4.9 MB, almost all of it the grid. The plain read is measured twice:
// into a buffer that the process has used before, and into memory freshly
// taken from the system, whose first touch of every page is most of the cost
// on some machines (a load reads the file through a small window and keeps
// the grid packed, so it needs little fresh memory). Both ratios are printed
// after the table.
namespace {

constexpr int GridSize = 2048;

std::string RandomGrid() {
    std::mt19937 random(2048);
    std::discrete_distribution<int> cell({6, 3, 1});
    std::string grid(std::size_t(GridSize) * GridSize, '0');
    for (char& character : grid)
        character = char('0' + cell(random));
    return grid;
}

std::unique_ptr<TTesserine> MakeLargeModel() {
    auto model = std::make_unique<TTesserine>();
    model->SetCaption("Benchmark \u00fcber alles");
    model->SetPixelSize(1);
    model->SetRows(GridSize);
    model->SetColumns(GridSize);
    model->SetPixelsMatrix(RandomGrid());
    model->Comments() = {"A large random grid.", "[Deutsch.lng]", "Ein gro\u00dfes Zufallsgitter."};
    return model;
}

const TTesserine& LargeModel() {
    static const std::unique_ptr<TTesserine> model = MakeLargeModel();
    return *model;
}

const std::string& LargeModelFile() {
    static const std::string file = [] {
        const std::string name =
            (std::filesystem::temp_directory_path() / "tesserine-benchmark.tsn").string();
        SaveModelFile(LargeModel(), name);
        return name;
    }();
    return file;
}

std::size_t FileSize(const std::string& File) {
    return std::size_t(std::filesystem::file_size(File));
}

// Open, one read into Buffer, close.
void PlainRead(const std::string& File, char* Buffer, std::size_t Size) {
    const int descriptor = ::open(File.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(descriptor, Buffer, Size));
    ::close(descriptor);
}

void PlainReadIntoAReusedBuffer(benchmark::State& State) {
    const std::string& file = LargeModelFile();
    std::string buffer(FileSize(file), '\0');
    for (auto _ : State)
        PlainRead(file, buffer.data(), buffer.size());
    State.SetBytesProcessed(State.iterations() * std::int64_t(buffer.size()));
}

// The buffer is mapped from the system and given back after each read, so
// its pages are new to the process every time; a std::string would reuse the
// heap memory that the allocator keeps from the previous round.
void PlainReadIntoAFreshBuffer(benchmark::State& State) {
    const std::string& file = LargeModelFile();
    const std::size_t size = FileSize(file);
    for (auto _ : State) {
        void* buffer =
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        PlainRead(file, static_cast<char*>(buffer), size);
        ::munmap(buffer, size);
    }
    State.SetBytesProcessed(State.iterations() * std::int64_t(size));
}

void WriteModelTextIntoMemory(benchmark::State& State) {
    const TTesserine& model = LargeModel();
    for (auto _ : State)
        benchmark::DoNotOptimize(ModelTextOf(model));
}

void LoadModelFileIntoAModel(benchmark::State& State) {
    const std::string& file = LargeModelFile();
    for (auto _ : State) {
        TTesserine model;
        LoadModelFile(model, file);
        benchmark::DoNotOptimize(model.Rows());
    }
}

// Saving includes flushing the file to the disk, which a plain read does not
// have to wait for; shown for information.
void SaveModelFileToDisk(benchmark::State& State) {
    const TTesserine& model = LargeModel();
    const std::string file = LargeModelFile() + ".saved";
    for (auto _ : State)
        SaveModelFile(model, file);
    std::filesystem::remove(file);
}

} // namespace

BENCHMARK(PlainReadIntoAReusedBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadIntoAFreshBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteModelTextIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadModelFileIntoAModel)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveModelFileToDisk)->Unit(benchmark::kMillisecond);

namespace {

// The load and write against the two plain reads, as ratios of CPU medians.
void PrintRatios(const TMedianReporter& Reporter) {
    for (const char* work : {"WriteModelTextIntoMemory", "LoadModelFileIntoAModel"})
        for (const char* reference : {"PlainReadIntoAReusedBuffer", "PlainReadIntoAFreshBuffer"}) {
            const double workTime = Reporter.MedianOf(work);
            const double referenceTime = Reporter.MedianOf(reference);
            if (workTime > 0 && referenceTime > 0)
                std::printf("%s / %s (CPU medians): %.1f x\n", work, reference,
                            workTime / referenceTime);
        }
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    TMedianReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
