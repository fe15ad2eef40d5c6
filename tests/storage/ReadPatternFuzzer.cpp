#include "EStorageError.h"
#include "PatternModel.h"
#include "PlaintextPattern.h"
#include "RlePattern.h"
#include "TMatrixManager.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

// Feeds any bytes to one pattern reader, chosen at build time: RLE, or
// plaintext when PATTERN_FUZZ_PLAINTEXT is defined. Reading may refuse the
// text with a storage error but must never crash, hang or take memory out of
// proportion to the largest grid. A pattern that opens as a model must then
// write a text that opens as the same grid, with the same comments.
namespace {

#ifdef PATTERN_FUZZ_PLAINTEXT
TPattern ReadPattern(std::string_view Text) {
    return ReadPlaintextPattern(Text);
}
std::string TextOf(const TMatrixManager& Model) {
    return PlaintextOf(Model);
}
#else
TPattern ReadPattern(std::string_view Text) {
    return ReadRlePattern(Text);
}
std::string TextOf(const TMatrixManager& Model) {
    return RleTextOf(Model);
}
#endif

void CheckWrittenTextReadsBack(const TMatrixManager& Model) {
    const TPattern again = ReadPattern(TextOf(Model));
    if (again.Comments != Model.Comments())
        std::abort();
    // Both writers write every row of the grid, so the pattern read back is
    // the whole grid.
    if (again.Rows != Model.Rows() || again.Columns != Model.Columns())
        std::abort();
    for (int row = 0; row < again.Rows; ++row)
        for (int col = 0; col < again.Columns; ++col)
            if (again.CellAt(row, col) != Model.CellCode(row, col))
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::unique_ptr<TMatrixManager> model;
    try {
        model = ModelOfPattern(ReadPattern(text));
    } catch (const EStorageError&) {
        return 0;
    }
    CheckWrittenTextReadsBack(*model);
    return 0;
}
