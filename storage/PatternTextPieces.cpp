#include "PatternTextPieces.h"

#include "EscapedText.h"

#include <cstdio>

namespace {

// Enough to recognise a rule or a header field in a message.
constexpr std::size_t MaxExcerptLength = 40;

bool IsBlank(char Character) {
    return Character == ' ' || Character == '\t';
}

} // namespace

std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

std::string QuotedExcerpt(std::string_view Text) {
    std::string quoted = "\"";
    quoted += EscapedText(Text.substr(0, MaxExcerptLength));
    if (Text.size() > MaxExcerptLength)
        quoted += "...";
    quoted += '"';
    return quoted;
}

std::string UnexpectedCharacterReason(char Character) {
    const auto code = static_cast<unsigned char>(Character);
    if (code > ' ' && code < 127)
        return "Unexpected character \"" + std::string(1, Character) + "\"";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return "Unexpected byte " + std::string(hex);
}

std::string_view CommentAfterTag(std::string_view Line, std::size_t TagLength) {
    Line.remove_prefix(TagLength);
    if (!Line.empty() && Line.front() == ' ')
        Line.remove_prefix(1);
    return Line;
}
