#include "EStorageError.h"
#include "ModelText.h"
#include "TModelKind.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Feeds any bytes to the model reader, for each kind of model. Reading may
// refuse the text with a storage error but must never crash, hang or take
// memory out of proportion to the text. Whatever was read must then write a
// text that reads back into the same text.
namespace {

void CheckWrittenTextReadsBack(const TMatrixManager& Model, TModelKind Kind) {
    const std::string written = ModelTextOf(Model);
    const auto again = CreateModel(Kind);
    ReadModelText(written, *again);
    // A name taken from a Name line may be a window name, which reading a
    // header changes on purpose.
    if (again->Name() == Model.Name() && ModelTextOf(*again) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    for (const TModelKind kind :
         {TModelKind::Tesserine, TModelKind::Evolution, TModelKind::GameOfLife}) {
        const auto model = CreateModel(kind);
        try {
            ReadModelText(text, *model);
        } catch (const EStorageError&) {
        }
        CheckWrittenTextReadsBack(*model, kind);
    }
    return 0;
}
