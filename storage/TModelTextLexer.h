#pragma once

#include <string>
#include <string_view>

enum class TTokenKind { EndOfText, Identifier, Integer, Float, String, Symbol };

// One token of the model text. Text is the token as it stands in the text;
// for a string constant that is its raw form, quotes and codes included.
struct TToken {
    TTokenKind Kind = TTokenKind::EndOfText;
    std::string_view Text;
    int Line = 1;
};

// Cuts a model text into tokens, one at a time, and counts lines for the
// error messages. A NUL byte ends the text. Every line must fit into the
// reader's window of MaxLineLength bytes; this is checked as the lexer enters
// the line, so a text that is never read further than its closing "end" may
// hold anything after it.
//
// Raises EParserError for a string constant that reaches a line end or the end
// of the text, a character code past 65535, a "{...}" block that is not pairs
// of hexadecimal digits, and a line that is too long.
class TModelTextLexer {
public:
    // A line, its line feed included, may take up to this many bytes.
    static constexpr std::size_t MaxLineLength = 4096;

    explicit TModelTextLexer(std::string_view Text);

    const TToken& Token() const { return FToken; }
    // Bytes not yet read; a bound for the length of what follows.
    std::size_t RemainingLength() const { return FText.size() - FPosition; }
    void Next();

    bool TokenIsSymbol(char Symbol) const;
    // An identifier equal to Word without regard to the case of ASCII letters.
    bool TokenIsWord(std::string_view Word) const;

    // With the current token "{", skips the hexadecimal digits up to the
    // closing "}" and reads the token after it.
    void SkipBinary();

    [[noreturn]] void Fail(const std::string& Reason) const;

private:
    void SkipBlanks();
    void PassLineFeed();
    void CheckLineLength(std::size_t LineStart) const;
    void ReadIdentifier();
    void ReadNumber();
    void ReadHexNumber();
    void ReadStringConstant();
    void ReadQuotedPart();
    void ReadCharacterCode();
    void FinishToken(TTokenKind Kind, std::size_t Start);

    std::string_view FText;
    std::size_t FPosition = 0;
    int FLine = 1;
    TToken FToken;
};

bool SameText(std::string_view Left, std::string_view Right);
