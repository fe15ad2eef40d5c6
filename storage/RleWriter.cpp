#include "RlePattern.h"

#include "EPatternError.h"
#include "PatternRule.h"
#include "PatternWriting.h"
#include "RunLines.h"
#include "TMatrixManager.h"

namespace {

// A two-state grid has no walls, so its third letter is never written.
constexpr TRunStyle TwoStateStyle = {{'b', 'o', 'o'}, "", "!"};
constexpr TRunStyle MultiStateStyle = {{'.', 'A', 'B'}, "", "!"};

std::string CommentLine(std::string_view Tag, std::string_view Text) {
    return std::string(Tag) + (Text.empty() ? "" : " ") + OneLineComment(Text) + '\n';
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

std::string HeaderLine(const TMatrixManager& Model, const std::string& Rule) {
    const std::string columns = std::to_string(Model.Columns());
    const std::string rows = std::to_string(Model.Rows());
    return "x = " + columns + ", y = " + rows + ", rule = " + Rule + "\n";
}

std::string RleTextWithRule(const TMatrixManager& Model, const std::string& Rule) {
    if (KindOf(Model) == TModelKind::Evolution)
        throw EPatternWriteError(
            "An Evolution model cannot be written as an RLE pattern: its colonies have no RLE "
            "form");
    const bool walls = HasWalls(Model);
    return CommentLines(Model, walls) + HeaderLine(Model, Rule) +
           RunLinesOf(Model, walls ? MultiStateStyle : TwoStateStyle);
}

} // namespace

std::string RleTextOf(const TMatrixManager& Model) {
    return RleTextWithRule(Model, PatternRuleOf(Model));
}

std::string PlainRleTextOf(const TMatrixManager& Model) {
    return RleTextWithRule(Model, PlainPatternRuleOf(Model));
}
