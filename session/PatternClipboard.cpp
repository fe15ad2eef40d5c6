#include "PatternClipboard.h"

#include "EStorageError.h"
#include "EngineLimits.h"
#include "PatternFormats.h"
#include "PatternModel.h"
#include "RlePattern.h"
#include "TMatrixManager.h"

#include <string>

namespace {

bool IsBlank(std::string_view Text) {
    return Text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

std::string PatternClipboardText(const TMatrixManager& Model) {
    return RleTextOf(Model);
}

void CheckPastedTextSize(std::size_t Bytes) {
    if (Bytes > EngineLimits::MaxModelFileBytes)
        throw EStorageError(std::string("The clipboard text is too large (the limit is ")
                                .append(std::to_string(EngineLimits::MaxModelFileBytes))
                                .append(" bytes)."));
}

TPattern PatternOfText(std::string_view Text) {
    CheckPastedTextSize(Text.size());
    if (IsBlank(Text))
        throw EStorageError("The clipboard holds no pattern.");
    return PatternFormatRow(PatternFormatOfText(Text)).Read(Text);
}

std::unique_ptr<TMatrixManager> ModelOfPatternText(std::string_view Text) {
    return ModelOfPattern(PatternOfText(Text));
}
