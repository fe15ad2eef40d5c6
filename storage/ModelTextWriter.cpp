#include "ModelText.h"

#include "TModelTextWriter.h"

#include <ostream>

std::string ModelTextOf(const TMatrixManager& Model) {
    std::string text;
    TModelTextWriter(text).WriteModel(Model);
    return text;
}

void WriteModelText(const TMatrixManager& Model, std::ostream& Output) {
    const std::string text = ModelTextOf(Model);
    Output.write(text.data(), std::streamsize(text.size()));
}
