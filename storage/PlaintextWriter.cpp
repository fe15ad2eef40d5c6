#include "PlaintextPattern.h"

#include "EPatternError.h"
#include "TMatrixManager.h"

namespace {

// One line each, since a line end inside would end the comment there.
std::string CommentLine(std::string_view Tag, std::string_view Text) {
    std::string line(Tag);
    for (const char character : Text)
        line += character == '\r' || character == '\n' ? ' ' : character;
    return line + '\n';
}

std::string RowLine(const TMatrixManager& Model, int Row) {
    std::string line(std::size_t(Model.Columns()), '.');
    for (int col = 0; col < Model.Columns(); ++col)
        if (Model.CellCode(Row, col) == ccActive)
            line[std::size_t(col)] = 'O';
        else if (Model.CellCode(Row, col) == ccWall)
            throw EPatternWriteError("A grid with walls cannot be written as a plaintext pattern, "
                                     "which has no wall state: save it as an RLE pattern (.rle)");
    return line + '\n';
}

} // namespace

std::string PlaintextOf(const TMatrixManager& Model) {
    if (KindOf(Model) == TModelKind::Evolution)
        throw EPatternWriteError("An Evolution model cannot be written as a plaintext pattern: "
                                 "its colonies have no plaintext form");
    std::string text;
    if (!Model.Caption().empty())
        text += CommentLine("!Name: ", Model.Caption());
    for (const std::string& comment : Model.Comments())
        text += CommentLine("!", comment);
    for (int row = 0; row < Model.Rows(); ++row)
        text += RowLine(Model, row);
    return text;
}
