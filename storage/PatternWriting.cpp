#include "PatternWriting.h"

#include "EPatternError.h"
#include "GridSummary.h"
#include "TMatrixManager.h"
#include "TModelKind.h"

bool HasWalls(const TMatrixManager& Model) {
    return HasWalls(Model.Grid());
}

void RefuseEvolution(const TMatrixManager& Model, std::string_view FormatName) {
    if (KindOf(Model) == TModelKind::Evolution)
        throw EPatternWriteError("An Evolution model cannot be written as a " +
                                 std::string(FormatName) + " pattern: its colonies have no " +
                                 std::string(FormatName) + " form");
}

void RefuseWalls(const TMatrixManager& Model, std::string_view FormatName) {
    if (HasWalls(Model))
        throw EPatternWriteError("A grid with walls cannot be written as a " +
                                 std::string(FormatName) +
                                 " pattern, which has no wall state: save it as an RLE pattern "
                                 "(.rle)");
}

std::string OneLineComment(std::string_view Text) {
    std::string line;
    for (const char character : Text)
        line += character == '\r' || character == '\n' ? ' ' : character;
    return line;
}
