#include "PlaintextPattern.h"

#include "GridSummary.h"
#include "PatternWriting.h"
#include "TMatrixManager.h"

namespace {

// One line each, since a line end inside would end the comment there.
std::string CommentLine(std::string_view Tag, std::string_view Text) {
    std::string line(Tag);
    for (const char character : Text)
        line += character == '\r' || character == '\n' ? ' ' : character;
    return line + '\n';
}

// The part of a row from column First up to Last.
std::string RowLine(const TMatrixManager& Model, int Row, int First, int Last) {
    std::string line(std::size_t(Last - First + 1), '.');
    for (int col = First; col <= Last; ++col)
        if (Model.CellCode(Row, col) == ccActive)
            line[std::size_t(col - First)] = 'O';
    return line + '\n';
}

} // namespace

std::string PlaintextOf(const TMatrixManager& Model) {
    RefuseEvolution(Model, "plaintext");
    RefuseWalls(Model, "plaintext");
    std::string text;
    if (!Model.Caption().empty())
        text += CommentLine("!Name: ", Model.Caption());
    for (const std::string& comment : Model.Comments())
        text += CommentLine("!", comment);
    const TCellRect box = SummarizeGrid(Model.Grid()).Box;
    if (!box.IsEmpty())
        for (int row = box.Row; row < box.Bottom(); ++row)
            text += RowLine(Model, row, box.Col, box.Right() - 1);
    return text;
}
