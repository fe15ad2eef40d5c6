#include "LifePattern.h"

#include "EPatternError.h"
#include "PatternRule.h"
#include "PatternTextPieces.h"
#include "TCellBox.h"
#include "TTextLines.h"

#include <cctype>
#include <functional>

namespace {

// A coordinate of up to 18 digits fits 64 bits with room for a block's rows
// and for the box's width; the box refuses whatever passes the grid limits.
constexpr std::size_t MaxCoordinateDigits = 18;

constexpr std::string_view Header105 = "#Life 1.05";
constexpr std::string_view Header106 = "#Life 1.06";

using TCellVisitor = std::function<void(std::int64_t X, std::int64_t Y)>;

// Reads one Life 1.05 or 1.06 text, handing each live cell to a visitor. The
// text is read twice, to measure the box and then to set the cells, so the
// names, rule and comments are taken only when Pattern is given.
class TLifeReader {
public:
    TLifeReader(std::string_view Text, TPattern* Pattern, TCellVisitor Visit)
        : FLines(Text), FPattern(Pattern), FVisit(std::move(Visit)) {}
    void Read();

private:
    void TakeHeader();
    void TakeTagLine(std::string_view Line);
    void TakeRule(std::string_view Text);
    void TakeBlockStart(std::string_view Line);
    void TakeBlockRow(std::string_view Line);
    void TakeCellLine(std::string_view Line);
    std::int64_t TakeCoordinate(std::string_view& Rest) const;
    void TakeComment(std::string_view Text);
    [[noreturn]] void Raise(const std::string& Reason) const;

    TTextLines FLines;
    TPattern* FPattern;
    TCellVisitor FVisit;
    bool FBlocks = false;
    // Where the next row of a 1.05 block begins.
    std::int64_t FBlockX = 0;
    std::int64_t FBlockY = 0;
};

void TLifeReader::Read() {
    TakeHeader();
    std::string_view line;
    while (FLines.Next(line)) {
        if (line.starts_with('#'))
            TakeTagLine(line);
        else if (FBlocks)
            TakeBlockRow(line);
        else
            TakeCellLine(line);
    }
}

void TLifeReader::TakeHeader() {
    std::string_view line;
    FLines.Next(line);
    line = Trimmed(line);
    if (line == Header105)
        FBlocks = true;
    else if (line != Header106)
        Raise("A Life pattern begins with \"#Life 1.05\" or \"#Life 1.06\"");
}

void TLifeReader::TakeTagLine(std::string_view Line) {
    const char tag = Line.size() > 1 ? Line[1] : '\0';
    if (tag == 'P' && FBlocks)
        TakeBlockStart(Line.substr(2));
    else if (!FPattern)
        return;
    else if (tag == 'D')
        TakeComment(CommentAfterTag(Line, 2));
    else if (tag == 'N')
        TakeRule({});
    else if (tag == 'R')
        TakeRule(Trimmed(Line.substr(2)));
}

// "#R" gives survival before birth, as ParsePatternRule reads numbers.
void TLifeReader::TakeRule(std::string_view Text) {
    const std::optional<TPatternRule> rule = ParsePatternRule(Text);
    if (!rule)
        Raise("Unsupported rule " + QuotedExcerpt(Text));
    FPattern->TakeRule(*rule);
}

void TLifeReader::TakeBlockStart(std::string_view Line) {
    FBlockX = TakeCoordinate(Line);
    FBlockY = TakeCoordinate(Line);
    if (!Trimmed(Line).empty())
        Raise("Invalid block position " + QuotedExcerpt(Trimmed(Line)));
}

void TLifeReader::TakeBlockRow(std::string_view Line) {
    std::int64_t x = FBlockX;
    for (const char character : Trimmed(Line)) {
        if (character == '*')
            FVisit(x, FBlockY);
        else if (character != '.')
            Raise(UnexpectedCharacterReason(character));
        ++x;
    }
    ++FBlockY;
}

void TLifeReader::TakeCellLine(std::string_view Line) {
    if (Trimmed(Line).empty())
        return;
    const std::int64_t x = TakeCoordinate(Line);
    const std::int64_t y = TakeCoordinate(Line);
    if (!Trimmed(Line).empty())
        Raise("Invalid cell " + QuotedExcerpt(Trimmed(Line)));
    FVisit(x, y);
}

// A whole number after blanks, with an optional sign; Rest moves past it.
std::int64_t TLifeReader::TakeCoordinate(std::string_view& Rest) const {
    Rest = Trimmed(Rest);
    std::size_t length = Rest.starts_with('-') || Rest.starts_with('+') ? 1 : 0;
    const std::size_t signLength = length;
    while (length < Rest.size() && std::isdigit(static_cast<unsigned char>(Rest[length])))
        ++length;
    const std::size_t digits = length - signLength;
    if (digits == 0 || digits > MaxCoordinateDigits ||
        (length < Rest.size() && Rest[length] != ' ' && Rest[length] != '\t'))
        Raise("Invalid coordinate " + QuotedExcerpt(Rest.substr(0, Rest.find_first_of(" \t"))));
    std::int64_t value = 0;
    for (std::size_t index = signLength; index < length; ++index)
        value = value * 10 + (Rest[index] - '0');
    const bool negative = Rest.starts_with('-');
    Rest.remove_prefix(length);
    return negative ? -value : value;
}

void TLifeReader::TakeComment(std::string_view Text) {
    if (std::optional<std::string> excess = FPattern->AddComment(std::string(Text)))
        Raise(*excess);
}

void TLifeReader::Raise(const std::string& Reason) const {
    throw EPatternError(FLines.LineNumber(), Reason);
}

} // namespace

TPattern ReadLifePattern(std::string_view Text) {
    TPattern pattern;
    TCellBox box;
    TLifeReader(Text, &pattern, [&box](std::int64_t X, std::int64_t Y) { box.Add(X, Y); }).Read();
    box.SizePattern(pattern);
    TLifeReader(Text, nullptr, [&box, &pattern](std::int64_t X, std::int64_t Y) {
        box.SetActive(pattern, X, Y);
    }).Read();
    return pattern;
}
