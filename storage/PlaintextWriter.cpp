#include "PlaintextPattern.h"

#include "EPatternError.h"
#include "PatternWriting.h"
#include "TMatrixManager.h"

#include <algorithm>
#include <optional>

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

struct TLiveBox {
    int Top, Left, Bottom, Right;
};

// Nothing for a grid without live cells.
std::optional<TLiveBox> LiveBoxOf(const TMatrixManager& Model) {
    std::optional<TLiveBox> box;
    for (int row = 0; row < Model.Rows(); ++row)
        for (int col = 0; col < Model.Columns(); ++col)
            if (Model.CellCode(row, col) == ccActive) {
                if (!box)
                    box = TLiveBox{row, col, row, col};
                box->Left = std::min(box->Left, col);
                box->Right = std::max(box->Right, col);
                box->Bottom = row;
            }
    return box;
}

} // namespace

std::string PlaintextOf(const TMatrixManager& Model) {
    if (KindOf(Model) == TModelKind::Evolution)
        throw EPatternWriteError("An Evolution model cannot be written as a plaintext pattern: "
                                 "its colonies have no plaintext form");
    if (HasWalls(Model))
        throw EPatternWriteError("A grid with walls cannot be written as a plaintext pattern, "
                                 "which has no wall state: save it as an RLE pattern (.rle)");
    std::string text;
    if (!Model.Caption().empty())
        text += CommentLine("!Name: ", Model.Caption());
    for (const std::string& comment : Model.Comments())
        text += CommentLine("!", comment);
    if (const std::optional<TLiveBox> box = LiveBoxOf(Model))
        for (int row = box->Top; row <= box->Bottom; ++row)
            text += RowLine(Model, row, box->Left, box->Right);
    return text;
}
