#include "ModelFile.h"
#include "ModelText.h"
#include "TTesserine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Writing and reading a 2048 x 2048 model should each take at most ten times
// as long as reading its file into memory with one plain read: the text is
// about 4.9 MB, almost all of it the grid.
namespace {

constexpr int GridSize = 2048;

std::string RandomGrid() {
    std::mt19937 Random(2048);
    std::discrete_distribution<int> Cell({6, 3, 1});
    std::string Grid(std::size_t(GridSize) * GridSize, '0');
    for (char& Character : Grid)
        Character = char('0' + Cell(Random));
    return Grid;
}

std::unique_ptr<TTesserine> MakeLargeModel() {
    auto Model = std::make_unique<TTesserine>();
    Model->SetCaption("Benchmark \u00fcber alles");
    Model->SetPixelSize(1);
    Model->SetRows(GridSize);
    Model->SetColumns(GridSize);
    Model->SetPixelsMatrix(RandomGrid());
    Model->Comments() = {"A large random grid.", "[Deutsch.lng]", "Ein gro\u00dfes Zufallsgitter."};
    return Model;
}

const TTesserine& LargeModel() {
    static const std::unique_ptr<TTesserine> Model = MakeLargeModel();
    return *Model;
}

const std::string& LargeModelFile() {
    static const std::string File = [] {
        const std::string Name =
            (std::filesystem::temp_directory_path() / "tesserine-benchmark.tsn").string();
        SaveModelFile(LargeModel(), Name);
        return Name;
    }();
    return File;
}

std::string PlainRead(const std::string& File) {
    const int Descriptor = ::open(File.c_str(), O_RDONLY);
    struct stat Status {};
    ::fstat(Descriptor, &Status);
    std::string Bytes(std::size_t(Status.st_size), '\0');
    const ssize_t Count = ::read(Descriptor, Bytes.data(), Bytes.size());
    ::close(Descriptor);
    Bytes.resize(std::size_t(std::max<ssize_t>(Count, 0)));
    return Bytes;
}

void PlainReadOfTheFile(benchmark::State& State) {
    const std::string& File = LargeModelFile();
    for (auto _ : State)
        benchmark::DoNotOptimize(PlainRead(File));
    State.SetBytesProcessed(State.iterations() * std::int64_t(PlainRead(File).size()));
}

void WriteModelTextIntoMemory(benchmark::State& State) {
    const TTesserine& Model = LargeModel();
    for (auto _ : State)
        benchmark::DoNotOptimize(ModelTextOf(Model));
}

void LoadModelFileIntoAModel(benchmark::State& State) {
    const std::string& File = LargeModelFile();
    for (auto _ : State) {
        TTesserine Model;
        LoadModelFile(Model, File);
        benchmark::DoNotOptimize(Model.Rows());
    }
}

// Saving includes flushing the file to the disk, which a plain read does not
// have to wait for; shown for information.
void SaveModelFileToDisk(benchmark::State& State) {
    const TTesserine& Model = LargeModel();
    const std::string File = LargeModelFile() + ".saved";
    for (auto _ : State)
        SaveModelFile(Model, File);
    std::filesystem::remove(File);
}

} // namespace

BENCHMARK(PlainReadOfTheFile)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteModelTextIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadModelFileIntoAModel)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveModelFileToDisk)->Unit(benchmark::kMillisecond);
