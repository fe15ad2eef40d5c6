#include "PlaintextPattern.h"

#include "EPatternError.h"
#include "EngineLimits.h"
#include "PatternTextPieces.h"
#include "TPatternBuilder.h"
#include "TTextLines.h"

#include <algorithm>

namespace {

constexpr std::string_view NameTag = "!Name:";

std::string_view WithoutTrailingBlanks(std::string_view Line) {
    while (!Line.empty() && (Line.back() == ' ' || Line.back() == '\t'))
        Line.remove_suffix(1);
    return Line;
}

bool IsCommentLine(std::string_view Line) {
    return Line.starts_with('!');
}

// The size is known before any cell is stored, so that a pattern too large
// is reported with its real size.
void CheckSize(std::string_view Text) {
    TTextLines lines(Text);
    std::string_view line;
    std::int64_t rows = 0;
    std::size_t columns = 0;
    while (lines.Next(line)) {
        if (IsCommentLine(line))
            continue;
        ++rows;
        columns = std::max(columns, WithoutTrailingBlanks(line).size());
    }
    if (columns > std::size_t(EngineLimits::MaxColumns) || rows > EngineLimits::MaxRows)
        throw EPatternTooLargeError(std::int64_t(columns), rows, EngineLimits::MaxColumns,
                                    EngineLimits::MaxRows);
}

void TakeCommentLine(std::string_view Line, int LineNumber, TPattern& Pattern) {
    const std::optional<std::string> excess =
        Line.starts_with(NameTag)
            ? Pattern.SetCaption(std::string(CommentAfterTag(Line, NameTag.size())))
            : Pattern.AddComment(std::string(Line.substr(1)));
    if (excess)
        throw EPatternError(LineNumber, *excess);
}

void TakeRow(std::string_view Line, int LineNumber, TPatternBuilder& Builder) {
    for (const char character : WithoutTrailingBlanks(Line)) {
        if (character == '.')
            Builder.AddCells(ccEmpty, 1);
        else if (character == 'O' || character == '*')
            Builder.AddCells(ccActive, 1);
        else
            throw EPatternError(LineNumber, UnexpectedCharacterReason(character));
    }
    Builder.EndRows(1);
}

} // namespace

TPattern ReadPlaintextPattern(std::string_view Text) {
    CheckSize(Text);
    TPattern pattern;
    TPatternBuilder builder;
    TTextLines lines(Text);
    std::string_view line;
    int rows = 0;
    while (lines.Next(line)) {
        if (IsCommentLine(line)) {
            TakeCommentLine(line, lines.LineNumber(), pattern);
            continue;
        }
        TakeRow(line, lines.LineNumber(), builder);
        ++rows;
    }
    builder.Finish(0, rows, pattern);
    return pattern;
}
