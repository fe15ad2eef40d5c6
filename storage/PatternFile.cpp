#include "PatternFile.h"

#include "EngineLimits.h"
#include "ModelFile.h"
#include "ModelFileKind.h"
#include "PatternModel.h"
#include "PlaintextPattern.h"
#include "RlePattern.h"
#include "TMatrixManager.h"

#include <filesystem>

namespace {

bool IsPlaintext(const std::string& FileName) {
    return PatternFormatOfFileName(FileName) == TPatternFormat::Plaintext;
}

} // namespace

std::unique_ptr<TMatrixManager> OpenPatternFile(const std::string& FileName) {
    const std::string text = LoadTextFile(FileName, EngineLimits::MaxPatternFileBytes);
    TPattern pattern = IsPlaintext(FileName) ? ReadPlaintextPattern(text) : ReadRlePattern(text);
    if (!pattern.Caption)
        pattern.Caption = std::filesystem::path(FileName).stem().string();
    return ModelOfPattern(pattern);
}

void SavePatternFile(const TMatrixManager& Model, const std::string& FileName) {
    SaveTextFile(IsPlaintext(FileName) ? PlaintextOf(Model) : RleTextOf(Model), FileName);
}
