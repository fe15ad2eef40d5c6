#include "ModelText.h"

#include "TModelTextWriter.h"

#include <ostream>

std::string ModelTextOf(const TMatrixManager& Model) {
    std::string Text;
    TModelTextWriter(Text).WriteModel(Model);
    return Text;
}

void WriteModelText(const TMatrixManager& Model, std::ostream& Output) {
    const std::string Text = ModelTextOf(Model);
    Output.write(Text.data(), std::streamsize(Text.size()));
}
