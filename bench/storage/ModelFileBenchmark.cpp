#include "ModelFile.h"
#include "ModelText.h"
#include "TTesserine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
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

std::size_t FileSize(const std::string& File) {
    return std::size_t(std::filesystem::file_size(File));
}

// Open, one read into Buffer, close.
void PlainRead(const std::string& File, char* Buffer, std::size_t Size) {
    const int Descriptor = ::open(File.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(Descriptor, Buffer, Size));
    ::close(Descriptor);
}

void PlainReadIntoAReusedBuffer(benchmark::State& State) {
    const std::string& File = LargeModelFile();
    std::string Buffer(FileSize(File), '\0');
    for (auto _ : State)
        PlainRead(File, Buffer.data(), Buffer.size());
    State.SetBytesProcessed(State.iterations() * std::int64_t(Buffer.size()));
}

// The buffer is mapped from the system and given back after each read, so
// its pages are new to the process every time; a std::string would reuse the
// heap memory that the allocator keeps from the previous round.
void PlainReadIntoAFreshBuffer(benchmark::State& State) {
    const std::string& File = LargeModelFile();
    const std::size_t Size = FileSize(File);
    for (auto _ : State) {
        void* Buffer =
            ::mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        PlainRead(File, static_cast<char*>(Buffer), Size);
        ::munmap(Buffer, Size);
    }
    State.SetBytesProcessed(State.iterations() * std::int64_t(Size));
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

BENCHMARK(PlainReadIntoAReusedBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadIntoAFreshBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteModelTextIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadModelFileIntoAModel)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveModelFileToDisk)->Unit(benchmark::kMillisecond);

namespace {

// Shows the table as usual and keeps every run's CPU time per benchmark, so
// that the ratios can be taken from the medians.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& Runs) override {
        benchmark::ConsoleReporter::ReportRuns(Runs);
        for (const Run& Result : Runs) {
            if (Result.error_occurred)
                continue;
            const std::string& Name = Result.run_name.function_name;
            if (Result.run_type == Run::RT_Iteration)
                FCpuTimes[Name].push_back(Result.GetAdjustedCPUTime());
            else if (Result.aggregate_name == "median")
                FMedians[Name] = Result.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const {
        for (const char* Work : {"WriteModelTextIntoMemory", "LoadModelFileIntoAModel"})
            for (const char* Reference :
                 {"PlainReadIntoAReusedBuffer", "PlainReadIntoAFreshBuffer"})
                PrintRatio(Work, Reference);
    }

private:
    void PrintRatio(const std::string& Work, const std::string& Reference) const {
        const double WorkTime = MedianOf(Work);
        const double ReferenceTime = MedianOf(Reference);
        if (WorkTime > 0 && ReferenceTime > 0)
            std::printf("%s / %s (CPU medians): %.1f x\n", Work.c_str(), Reference.c_str(),
                        WorkTime / ReferenceTime);
    }

    // Zero when the benchmark did not run.
    double MedianOf(const std::string& Name) const {
        if (const auto Aggregate = FMedians.find(Name); Aggregate != FMedians.end())
            return Aggregate->second;
        const auto Times = FCpuTimes.find(Name);
        return Times == FCpuTimes.end() ? 0 : Median(Times->second);
    }

    static double Median(std::vector<double> Times) {
        std::sort(Times.begin(), Times.end());
        const std::size_t Middle = Times.size() / 2;
        return Times.size() % 2 != 0 ? Times[Middle] : (Times[Middle - 1] + Times[Middle]) / 2;
    }

    std::map<std::string, std::vector<double>> FCpuTimes;
    std::map<std::string, double> FMedians;
};

} // namespace

int main(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    Reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
