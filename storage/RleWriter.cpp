#include "RlePattern.h"

#include "EPatternError.h"
#include "PatternRule.h"
#include "TMatrixManager.h"

#include <array>

namespace {

// Life programs keep pattern lines within 70 characters, and some readers
// rely on it.
constexpr std::size_t MaxLineLength = 70;

// The state letters by cell code: Empty, Active, Wall.
using TStateTags = std::array<char, 3>;
// A two-state grid has no walls, so its third letter is never written.
constexpr TStateTags TwoStateTags = {'b', 'o', 'o'};
constexpr TStateTags MultiStateTags = {'.', 'A', 'B'};

// The pattern's runs, broken into lines before a run that would make its
// line too long; a run is never split.
class TRunLines {
public:
    void Add(int Count, char Tag) {
        const std::string run = Count > 1 ? std::to_string(Count) + Tag : std::string(1, Tag);
        if (FLineLength + run.size() > MaxLineLength) {
            FText += '\n';
            FLineLength = 0;
        }
        FText += run;
        FLineLength += run.size();
    }
    std::string Finish() {
        Add(1, '!');
        return FText + '\n';
    }

private:
    std::string FText;
    std::size_t FLineLength = 0;
};

bool HasWalls(const TMatrixManager& Model) {
    for (int row = 0; row < Model.Rows(); ++row)
        for (int col = 0; col < Model.Columns(); ++col)
            if (Model.CellCode(row, col) == ccWall)
                return true;
    return false;
}

// One line each, since a line end inside would end the comment there.
std::string CommentLine(std::string_view Tag, std::string_view Text) {
    std::string line(Tag);
    if (!Text.empty())
        line += ' ';
    for (const char character : Text)
        line += character == '\r' || character == '\n' ? ' ' : character;
    return line + '\n';
}

std::string CommentLines(const TMatrixManager& Model, bool Walls) {
    std::string text;
    if (!Model.Caption().empty())
        text += CommentLine("#N", Model.Caption());
    for (const std::string& comment : Model.Comments())
        text += CommentLine("#C", comment);
    if (Walls)
        text += CommentLine("#C", RleWallNote);
    return text;
}

std::string HeaderLine(const TMatrixManager& Model) {
    const std::string columns = std::to_string(Model.Columns());
    const std::string rows = std::to_string(Model.Rows());
    return "x = " + columns + ", y = " + rows + ", rule = " + PatternRuleOf(Model) + "\n";
}

// The row's cells up to its last one that is not Empty.
int UsedLength(const TMatrixManager& Model, int Row) {
    int length = Model.Columns();
    while (length > 0 && Model.CellCode(Row, length - 1) == ccEmpty)
        --length;
    return length;
}

void AddRowRuns(const TMatrixManager& Model, int Row, int Length, const TStateTags& Tags,
                TRunLines& Lines) {
    int start = 0;
    while (start < Length) {
        const TCellCode code = Model.CellCode(Row, start);
        int end = start + 1;
        while (end < Length && Model.CellCode(Row, end) == code)
            ++end;
        Lines.Add(end - start, Tags[code]);
        start = end;
    }
}

// Empty rows between two rows with cells add to the count of the row end
// before them; empty rows at the end are left out.
std::string RunText(const TMatrixManager& Model, const TStateTags& Tags) {
    TRunLines lines;
    int pendingRowEnds = 0;
    for (int row = 0; row < Model.Rows(); ++row) {
        const int length = UsedLength(Model, row);
        if (length == 0) {
            ++pendingRowEnds;
            continue;
        }
        if (pendingRowEnds > 0)
            lines.Add(pendingRowEnds, '$');
        AddRowRuns(Model, row, length, Tags, lines);
        pendingRowEnds = 1;
    }
    return lines.Finish();
}

} // namespace

std::string RleTextOf(const TMatrixManager& Model) {
    if (KindOf(Model) == TModelKind::Evolution)
        throw EPatternWriteError(
            "An Evolution model cannot be written as an RLE pattern: its colonies have no RLE "
            "form");
    const bool walls = HasWalls(Model);
    return CommentLines(Model, walls) + HeaderLine(Model) +
           RunText(Model, walls ? MultiStateTags : TwoStateTags);
}
