#include "TTextLines.h"

bool TTextLines::Next(std::string_view& Line) {
    if (FEnded)
        return false;
    const std::size_t end = FRest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        FEnded = true;
        if (FRest.empty())
            return false;
        Line = FRest;
        ++FLineNumber;
        return true;
    }
    ++FLineNumber;
    Line = FRest.substr(0, end);
    const bool crLf = FRest[end] == '\r' && end + 1 < FRest.size() && FRest[end + 1] == '\n';
    FRest.remove_prefix(end + (crLf ? 2 : 1));
    return true;
}
