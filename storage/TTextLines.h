#pragma once

#include <string_view>

// Walks a text line by line for the pattern readers, which report errors by
// line number. A line ends with LF, CR LF or a CR alone, so a text written on
// any system reads the same; the last line needs no end.
class TTextLines {
public:
    explicit TTextLines(std::string_view Text) : FRest(Text) {}

    // The next line without its end; false when the text is used up.
    bool Next(std::string_view& Line);
    // The number of the line that Next gave last, counting from 1.
    int LineNumber() const { return FLineNumber; }

private:
    std::string_view FRest;
    int FLineNumber = 0;
    bool FEnded = false;
};
