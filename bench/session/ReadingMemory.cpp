// Peak memory of reading files and clipboard texts near the size limit: the
// hostile ones (millions of comment or property lines, which the readers must
// stop at their bounds) and the largest ones they accept (a 4096 x 4096 grid
// with the most comments allowed). Each case is read in a process of its own,
// whose peak resident size must stay within four times the text's size plus
// 150 MB. The test command runs it from the release build; it fails when a
// case passes its bound. Given "file" or "paste" and a file, it reads that
// one file as opened or as pasted and prints its peak:
//   reading_memory [file|paste FILE]
#include "ChildPeak.h"
#include "EStorageError.h"
#include "ModelFile.h"
#include "ModelOpening.h"
#include "ModelText.h"
#include "PatternClipboard.h"
#include "PlaintextPattern.h"
#include "RlePattern.h"
#include "TGameOfLife.h"
#include "TMatrixManager.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t Megabyte = std::size_t(1) << 20;
// The hostile texts fill most of what a reader accepts.
constexpr std::size_t HostileBytes = 60 * Megabyte;
constexpr std::size_t AllowedBaseBytes = 150 * Megabyte;
constexpr int Side = 4096;

std::string Repeated(const std::string& Head, const std::string& Line, const std::string& Tail) {
    std::string text = Head;
    text.reserve(HostileBytes + Tail.size());
    while (text.size() + Line.size() + Tail.size() <= HostileBytes)
        text += Line;
    return text + Tail;
}

// The largest grid, half of it Active at random, with as many comment lines
// as are allowed, their bytes well within theirs.
const TGameOfLife& LargestModel() {
    static const std::unique_ptr<TGameOfLife> model = [] {
        auto built = std::make_unique<TGameOfLife>();
        built->SetRows(Side);
        built->SetColumns(Side);
        built->EditCells([](TBitGrid& Grid) {
            std::uint32_t state = 12345;
            for (int row = 0; row < Side; ++row)
                for (int col = 0; col < Side; ++col) {
                    state = state * 1664525u + 1013904223u;
                    if ((state >> 16) % 2 == 0)
                        Grid.SetCode(row, col, ccActive);
                }
        });
        built->SetComments(std::vector<std::string>(65536, std::string(60, 'c')));
        return built;
    }();
    return *model;
}

struct TCase {
    const char* Name;
    const char* FileName;
    std::function<std::string()> Text;
    // Read as a pasted text rather than as a file.
    bool Pasted = false;
};

std::vector<TCase> Cases() {
    return {
        {"RleCommentLines", "hostile.rle", [] { return Repeated("", "#C\n", "o!\n"); }},
        {"PlaintextCommentLines", "hostile.cells", [] { return Repeated("", "!\n", "O\n"); }},
        {"LifeCommentLines", "hostile.lif", [] { return Repeated("#Life 1.06\n", "#D\n", ""); }},
        {"MacrocellCommentLines", "hostile.mc", [] { return Repeated("[M2]\n", "#C\n", ""); }},
        {"MCellCommentLines", "hostile.mcl", [] { return Repeated("#MCell 4.20\n", "#D\n", ""); }},
        {"ModelCommentLines", "hostile.tsn",
         [] {
             return Repeated("object TTesserine\r\n  Comments.Strings = (\r\n", "    ''\r\n",
                             "  )\r\nend\r\n");
         }},
        {"ModelPropertyLines", "hostile.gl",
         [] { return Repeated("object TGameOfLife\r\n", "  A = 1\r\n", "end\r\n"); }},
        {"PastedCommentLines", "hostile-paste.txt", [] { return Repeated("", "#C\n", "o!\n"); },
         true},
        {"LargestRle", "largest.rle", [] { return RleTextOf(LargestModel()); }},
        {"LargestPlaintext", "largest.cells", [] { return PlaintextOf(LargestModel()); }},
        {"LargestModel", "largest.gl", [] { return ModelTextOf(LargestModel()); }},
        {"PastedLargestRle", "largest-paste.txt", [] { return RleTextOf(LargestModel()); }, true},
    };
}

// The high-water mark of this process's own memory; getrusage would carry
// over the peak of the process that started it, across the exec.
// In the child: reads the file as the window or the tool would, then prints
// the peak and what became of the reading.
int ReadOne(bool Pasted, const std::string& FileName) {
    std::string outcome = "read";
    try {
        if (Pasted) {
            ModelOfPatternText(LoadTextFile(FileName, std::size_t(1) << 30));
        } else {
            OpenModelFile(FileName);
        }
    } catch (const EStorageError& error) {
        outcome = error.what();
    }
    std::printf("%zu %s\n", PeakResidentBytes(), outcome.substr(0, 70).c_str());
    return 0;
}

bool MeasureCase(const TCase& Case, const fs::path& Folder) {
    const fs::path file = Folder / Case.FileName;
    std::size_t size = 0;
    {
        const std::string text = Case.Text();
        size = text.size();
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::string output = ChildOutput({Case.Pasted ? "paste" : "file", file.string()});
    fs::remove(file);
    const std::size_t peak = std::stoull(output.empty() ? "0" : output);
    const std::size_t allowed = 4 * size + AllowedBaseBytes;
    const bool kept = peak > 0 && peak <= allowed;
    std::printf("%-22s %6.1f MB text  %7.1f MB peak  %7.1f MB allowed  %s  %s", Case.Name,
                double(size) / Megabyte, double(peak) / Megabyte, double(allowed) / Megabyte,
                kept ? "ok  " : "OVER", output.substr(output.find(' ') + 1).c_str());
    return kept;
}

} // namespace

int main(int ArgumentCount, char** ArgumentValues) {
    if (ArgumentCount == 3)
        return ReadOne(std::string(ArgumentValues[1]) == "paste", ArgumentValues[2]);
    const fs::path folder =
        fs::temp_directory_path() / ("tesserine-reading-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    bool allKept = true;
    for (const TCase& oneCase : Cases())
        allKept = MeasureCase(oneCase, folder) && allKept;
    fs::remove_all(folder);
    return allKept ? 0 : 1;
}
