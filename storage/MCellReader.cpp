#include "MCellPattern.h"

#include "EPatternError.h"
#include "PatternRule.h"
#include "PatternTextPieces.h"
#include "TModelTextLexer.h"
#include "TPatternBuilder.h"
#include "TRunCount.h"
#include "TTextLines.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view Header = "#MCell";
// The families whose rules are written as the Game of Life's family writes
// them, so that PatternRule.h may read them.
constexpr std::array<std::string_view, 2> CountingGames = {"Life", "Generations"};

// Reads one MCell text, line by line; see MCellPattern.h.
class TMCellReader {
public:
    explicit TMCellReader(std::string_view Text) : FLines(Text) {}
    TPattern Read();

private:
    void TakeHeader();
    void TakeTagLine(std::string_view Line);
    void TakeRule();
    void TakeRuns(std::string_view Runs);
    void TakeTag(char Tag);
    std::int64_t TakeCount();
    [[noreturn]] void Raise(const std::string& Reason) const;
    [[noreturn]] void RaiseAt(int Line, const std::string& Reason) const;

    TTextLines FLines;
    TPattern FPattern;
    TPatternBuilder FBuilder;
    std::string FGame = "Life";
    std::string FRule;
    int FRuleLine = 0;
    TRunCount FCount;
};

TPattern TMCellReader::Read() {
    TakeHeader();
    std::string_view line;
    while (FLines.Next(line))
        if (line.starts_with('#'))
            TakeTagLine(line);
        else if (!Trimmed(line).empty())
            Raise("Every line of an MCell pattern begins with \"#\"");
    if (FCount.Pending())
        Raise("A run count without a state");
    TakeRule();
    FBuilder.Finish(0, 0, FPattern);
    return std::move(FPattern);
}

void TMCellReader::TakeHeader() {
    std::string_view line;
    FLines.Next(line);
    if (!Trimmed(line).starts_with(Header))
        Raise("An MCell pattern begins with \"#MCell\"");
}

// "#GAME Life", "#RULE 23/3", "#D ...", "#L ...": the keyword ends at the
// first blank.
void TMCellReader::TakeTagLine(std::string_view Line) {
    const std::size_t blank = std::min(Line.find_first_of(" \t"), Line.size());
    const std::string_view keyword = Line.substr(1, blank - 1);
    const std::string_view value = Trimmed(Line.substr(blank));
    if (keyword == "L") {
        TakeRuns(value);
    } else if (keyword == "D") {
        if (std::optional<std::string> excess =
                FPattern.AddComment(std::string(CommentAfterTag(Line, 2))))
            Raise(*excess);
    } else if (SameText(keyword, "GAME")) {
        FGame = value;
    } else if (SameText(keyword, "RULE")) {
        FRule += value;
        FRuleLine = FLines.LineNumber();
    }
}

// Known only at the end, since "#GAME" may follow "#RULE"; an error points
// at the last rule line.
void TMCellReader::TakeRule() {
    if (FRule.empty() && SameText(FGame, "Life"))
        return;
    bool counting = false;
    for (const std::string_view game : CountingGames)
        counting = counting || SameText(FGame, game);
    // The counting games count neighbours and nothing else, so a rule of
    // another family (Hensel's letters, say) is none of theirs.
    std::optional<TPatternRule> rule = counting ? ParsePatternRule(FRule) : std::nullopt;
    if (rule && rule->Rule->FamilyName() != "Life-like")
        rule.reset();
    if (!rule)
        RaiseAt(FRuleLine,
                "Unsupported rule " + QuotedExcerpt(counting ? FRule : FGame + " " + FRule));
    FPattern.TakeRule(*rule);
}

void TMCellReader::TakeRuns(std::string_view Runs) {
    for (const char character : Runs) {
        if (std::isdigit(static_cast<unsigned char>(character))) {
            if (!FCount.TakeDigit(character))
                Raise("Run count too large");
        } else if (character != ' ' && character != '\t') {
            TakeTag(character);
        }
    }
}

void TMCellReader::TakeTag(char Tag) {
    if (Tag == '$')
        FBuilder.EndRows(TakeCount());
    else if (Tag == '.')
        FBuilder.AddCells(ccEmpty, TakeCount());
    else if (Tag == 'A')
        FBuilder.AddCells(ccActive, TakeCount());
    else if (std::isalpha(static_cast<unsigned char>(Tag)))
        Raise("Unsupported state \"" + std::string(1, Tag) + "\" (only two states are read)");
    else
        Raise(UnexpectedCharacterReason(Tag));
}

// The count of the run just ended: 1 when none was written.
std::int64_t TMCellReader::TakeCount() {
    const std::int64_t count = FCount.Take();
    if (count == 0)
        Raise("A run count must be at least 1");
    return count;
}

void TMCellReader::Raise(const std::string& Reason) const {
    RaiseAt(FLines.LineNumber(), Reason);
}

void TMCellReader::RaiseAt(int Line, const std::string& Reason) const {
    throw EPatternError(Line, Reason);
}

} // namespace

TPattern ReadMCellPattern(std::string_view Text) {
    return TMCellReader(Text).Read();
}
