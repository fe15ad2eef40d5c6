#pragma once

#include "TByteRun.h"
#include "TTextWindow.h"

#include <memory>
#include <optional>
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
// The text is given whole, or read in parts through a TTextWindow; then the
// window always holds the current token, the rest of its line and the next
// line whole.
//
// Raises EParserError for a string constant that reaches a line end or the end
// of the text, a character code past 65535, a "{...}" block that is not pairs
// of hexadecimal digits, and a line that is too long.
class TModelTextLexer {
public:
    // A line, its line feed included, may take up to this many bytes.
    static constexpr std::size_t MaxLineLength = 4096;

    explicit TModelTextLexer(std::string_view Text);
    // A window of a quarter megabyte stays in the processor's cache and takes
    // a file in few reads. A window must hold two lines ahead and more.
    static constexpr std::size_t DefaultWindowSize = std::size_t(1) << 18;
    static constexpr std::size_t LinesAhead = 2 * MaxLineLength + 2;
    static constexpr std::size_t SmallestWindowSize = 2 * LinesAhead + 1;

    // ExpectedLength, the size of the whole text as far as it is known, only
    // serves to reserve memory.
    TModelTextLexer(TTextWindow::TReadFunction Read, std::size_t ExpectedLength,
                    std::size_t WindowSize = DefaultWindowSize);

    const TToken& Token() const { return FToken; }
    // Bytes not yet read, as far as known; a bound for the length of what
    // follows.
    std::size_t RemainingLength() const;
    void Next();

    bool TokenIsSymbol(char Symbol) const;
    // An identifier equal to Word without regard to the case of ASCII letters.
    bool TokenIsWord(std::string_view Word) const;

    // With the current token "+" inside a string value, reads the piece that
    // follows when it continues the value the way a model file writes a long
    // string: alone on the next line, a quoted part of characters other than
    // apostrophes and line ends, followed by "+" and the line's end. Gives the
    // piece's characters, and the current token is then its "+", exactly as
    // reading token by token would have left it. Gives nothing, and moves
    // nowhere, before a piece of any other form, which is then read token by
    // token. Reading a grid this way looks at each of its lines once.
    std::optional<std::string_view> ReadContinuedPiece();

    // With the current token "{", skips the hexadecimal digits up to the
    // closing "}" and reads the token after it.
    void SkipBinary();

    [[noreturn]] void Fail(const std::string& Reason) const;

private:
    void SkipBlanks();
    void PassLineFeed();
    // Makes sure the text held reaches past the line after FPosition's, since
    // a line that fits at all fits into MaxLineLength bytes. Asked at every
    // line, so the test is kept where it can be inlined.
    void HoldNextLine(std::size_t KeepFrom) {
        if (FWindow != nullptr && !FWindow->Complete() && FText.size() - FPosition <= LinesAhead)
            AdvanceWindow(KeepFrom);
    }
    void AdvanceWindow(std::size_t KeepFrom);
    bool HasPieceOfLastLayout(std::size_t PieceStart) const;
    void RememberLayout(std::size_t PieceStart, std::size_t PieceEnd, std::size_t Plus,
                        std::size_t LineEnd);
    std::string_view TakePiece(std::size_t PieceStart, std::size_t PieceEnd, std::size_t Plus);
    void CheckLineLength(std::size_t LineStart) const;
    void ReadIdentifier();
    void ReadNumber();
    void ReadHexNumber();
    void ReadStringConstant();
    void ReadQuotedPart();
    void ReadCharacterCode();
    void FinishToken(TTokenKind Kind, std::size_t Start);

    // The window when the text is read in parts, with the number of bytes it
    // has dropped and the text's expected size.
    std::unique_ptr<TTextWindow> FWindow;
    std::size_t FDropped = 0;
    std::size_t FExpectedLength = 0;
    // The text held: all of it, or the window's part.
    std::string_view FText;
    std::size_t FPosition = 0;
    int FLine = 1;
    TToken FToken;
    std::size_t FTokenStart = 0;
    // The layout of the last line that ReadContinuedPiece read, so that the
    // lines of a grid, all laid out alike, are recognised at a glance: the
    // bytes from a "+" up to the next piece, the piece's length, and the
    // bytes from the piece's end up to its line's end, the "+" among them.
    struct TLineLayout {
        TByteRun Before;
        std::size_t PieceLength = 0;
        TByteRun After;
        std::size_t PlusOffset = 0;
    };
    TLineLayout FLastLayout;
};

bool SameText(std::string_view Left, std::string_view Right);
