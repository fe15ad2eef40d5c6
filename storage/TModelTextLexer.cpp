#include "TModelTextLexer.h"

#include "EStorageError.h"
#include "QuotedBytes.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char Byte) {
    return Byte >= 1 && Byte <= 32;
}
bool IsDigit(char Byte) {
    return Byte >= '0' && Byte <= '9';
}
bool IsLetter(char Byte) {
    return (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || Byte == '_';
}
bool IsHexDigit(char Byte) {
    return IsDigit(Byte) || (Byte >= 'A' && Byte <= 'F') || (Byte >= 'a' && Byte <= 'f');
}
bool IsFloatPart(char Byte) {
    return IsDigit(Byte) || Byte == '.' || Byte == 'e' || Byte == 'E' || Byte == '+' || Byte == '-';
}
bool IsFloatSuffix(char Byte) {
    return Byte == 's' || Byte == 'S' || Byte == 'c' || Byte == 'C' || Byte == 'd' || Byte == 'D';
}
char LowerAscii(char Byte) {
    return Byte >= 'A' && Byte <= 'Z' ? char(Byte - 'A' + 'a') : Byte;
}

constexpr unsigned LargestCharacterCode = 65535;

// Spaces, and carriage returns before a line feed, as a model file writes them.
std::size_t SkipSpaces(std::string_view Text, std::size_t Position, bool ReturnsToo) {
    while (Position < Text.size() &&
           (Text[Position] == ' ' || (ReturnsToo && Text[Position] == '\r')))
        ++Position;
    return Position;
}

bool IsAt(std::string_view Text, std::size_t Position, char Byte) {
    return Position < Text.size() && Text[Position] == Byte;
}

} // namespace

bool SameText(std::string_view Left, std::string_view Right) {
    if (Left.size() != Right.size())
        return false;
    for (std::size_t index = 0; index < Left.size(); ++index)
        if (LowerAscii(Left[index]) != LowerAscii(Right[index]))
            return false;
    return true;
}

TModelTextLexer::TModelTextLexer(std::string_view Text) : FText(Text.substr(0, Text.find('\0'))) {
    CheckLineLength(0);
    Next();
}

TModelTextLexer::TModelTextLexer(TTextWindow::TReadFunction Read, std::size_t ExpectedLength,
                                 std::size_t WindowSize)
    : FWindow(
          std::make_unique<TTextWindow>(std::move(Read), std::max(WindowSize, SmallestWindowSize))),
      FExpectedLength(ExpectedLength), FText(FWindow->Text()) {
    CheckLineLength(0);
    Next();
}

std::size_t TModelTextLexer::RemainingLength() const {
    const std::size_t read = FDropped + FPosition;
    if (FWindow == nullptr || FWindow->Complete())
        return FText.size() - FPosition;
    return FExpectedLength > read ? FExpectedLength - read : 0;
}

bool TModelTextLexer::TokenIsSymbol(char Symbol) const {
    return FToken.Kind == TTokenKind::Symbol && FToken.Text[0] == Symbol;
}

bool TModelTextLexer::TokenIsWord(std::string_view Word) const {
    return FToken.Kind == TTokenKind::Identifier && SameText(FToken.Text, Word);
}

void TModelTextLexer::Fail(const std::string& Reason) const {
    throw EParserError(Reason, FLine);
}

void TModelTextLexer::Next() {
    SkipBlanks();
    FToken.Line = FLine;
    const std::size_t start = FPosition;
    if (FPosition == FText.size()) {
        FinishToken(TTokenKind::EndOfText, start);
        return;
    }
    const char byte = FText[FPosition];
    const char following = FPosition + 1 < FText.size() ? FText[FPosition + 1] : '\0';
    if (IsLetter(byte))
        ReadIdentifier();
    else if (IsDigit(byte) || (byte == '-' && IsDigit(following)))
        ReadNumber();
    else if (byte == '$' && IsHexDigit(following))
        ReadHexNumber();
    else if (byte == '\'' || byte == '#')
        ReadStringConstant();
    else {
        ++FPosition;
        FinishToken(TTokenKind::Symbol, start);
    }
}

void TModelTextLexer::FinishToken(TTokenKind Kind, std::size_t Start) {
    FTokenStart = Start;
    FToken.Kind = Kind;
    FToken.Text = std::string_view(FText.data() + Start, FPosition - Start);
}

void TModelTextLexer::SkipBlanks() {
    while (FPosition < FText.size() && IsBlank(FText[FPosition])) {
        if (FText[FPosition] == '\n')
            PassLineFeed();
        ++FPosition;
    }
}

// Blanks and binary blocks pass line feeds while the next token is being
// read, so the current one is no longer needed.
void TModelTextLexer::PassLineFeed() {
    ++FLine;
    HoldNextLine(FPosition);
    CheckLineLength(FPosition + 1);
}

// The window may drop what lies before KeepFrom. The current token keeps its
// view when it is kept.
void TModelTextLexer::AdvanceWindow(std::size_t KeepFrom) {
    FWindow->Advance(KeepFrom);
    FDropped += KeepFrom;
    FPosition -= KeepFrom;
    FText = FWindow->Text();
    const bool tokenKept = FTokenStart >= KeepFrom;
    FTokenStart = tokenKept ? FTokenStart - KeepFrom : 0;
    FToken.Text = tokenKept ? FText.substr(FTokenStart, FToken.Text.size()) : std::string_view();
}

void TModelTextLexer::CheckLineLength(std::size_t LineStart) const {
    const std::size_t remaining = FText.size() - LineStart;
    if (remaining <= MaxLineLength)
        return;
    if (std::memchr(FText.data() + LineStart, '\n', MaxLineLength) == nullptr)
        Fail("Line too long");
}

void TModelTextLexer::ReadIdentifier() {
    const std::size_t start = FPosition;
    while (FPosition < FText.size() && (IsLetter(FText[FPosition]) || IsDigit(FText[FPosition])))
        ++FPosition;
    FinishToken(TTokenKind::Identifier, start);
}

void TModelTextLexer::ReadNumber() {
    const std::size_t start = FPosition;
    ++FPosition;
    while (FPosition < FText.size() && IsDigit(FText[FPosition]))
        ++FPosition;
    TTokenKind kind = TTokenKind::Integer;
    while (FPosition < FText.size() && IsFloatPart(FText[FPosition])) {
        ++FPosition;
        kind = TTokenKind::Float;
    }
    if (FPosition < FText.size() && IsFloatSuffix(FText[FPosition])) {
        ++FPosition;
        kind = TTokenKind::Float;
    }
    FinishToken(kind, start);
}

void TModelTextLexer::ReadHexNumber() {
    const std::size_t start = FPosition;
    ++FPosition;
    while (FPosition < FText.size() && IsHexDigit(FText[FPosition]))
        ++FPosition;
    FinishToken(TTokenKind::Integer, start);
}

void TModelTextLexer::ReadStringConstant() {
    const std::size_t start = FPosition;
    while (FPosition < FText.size() && (FText[FPosition] == '\'' || FText[FPosition] == '#')) {
        if (FText[FPosition] == '\'')
            ReadQuotedPart();
        else
            ReadCharacterCode();
    }
    FinishToken(TTokenKind::String, start);
}

// A quoted part ends at the next single apostrophe and may hold no line end.
void TModelTextLexer::ReadQuotedPart() {
    ++FPosition;
    for (;;) {
        FPosition = QuotedPartEnd(FText, FPosition);
        if (!IsAt(FText, FPosition, '\''))
            Fail("Invalid string constant");
        ++FPosition;
        if (FPosition < FText.size() && FText[FPosition] == '\'')
            ++FPosition;
        else
            return;
    }
}

void TModelTextLexer::ReadCharacterCode() {
    ++FPosition;
    if (FPosition == FText.size() || !IsDigit(FText[FPosition]))
        Fail("Invalid string constant");
    unsigned code = 0;
    while (FPosition < FText.size() && IsDigit(FText[FPosition])) {
        code = code * 10 + unsigned(FText[FPosition] - '0');
        if (code > LargestCharacterCode)
            Fail("Invalid string constant");
        ++FPosition;
    }
}

// The piece's line is entered here, so its length is checked as the line's
// end is found; a line too long is left to token-by-token reading, which
// reports it.
std::optional<std::string_view> TModelTextLexer::ReadContinuedPiece() {
    HoldNextLine(FTokenStart);
    if (const std::size_t pieceStart = FPosition + FLastLayout.Before.Length();
        HasPieceOfLastLayout(pieceStart)) {
        const std::size_t pieceEnd = pieceStart + FLastLayout.PieceLength;
        return TakePiece(pieceStart, pieceEnd, pieceEnd + FLastLayout.PlusOffset);
    }
    const std::string_view text = FText;
    std::size_t position = SkipSpaces(text, FPosition, true);
    if (!IsAt(text, position, '\n'))
        return std::nullopt;
    const std::size_t lineStart = position + 1;
    position = SkipSpaces(text, lineStart, false);
    if (!IsAt(text, position, '\''))
        return std::nullopt;
    const std::size_t pieceStart = position + 1;
    const std::size_t pieceEnd = QuotedPartEnd(text, pieceStart);
    if (!IsAt(text, pieceEnd, '\'') || IsAt(text, pieceEnd + 1, '\'') ||
        IsAt(text, pieceEnd + 1, '#'))
        return std::nullopt;
    const std::size_t plus = SkipSpaces(text, pieceEnd + 1, false);
    if (!IsAt(text, plus, '+'))
        return std::nullopt;
    const std::size_t lineEnd = SkipSpaces(text, plus + 1, true);
    if (!IsAt(text, lineEnd, '\n') || lineEnd - lineStart >= MaxLineLength)
        return std::nullopt;
    RememberLayout(pieceStart, pieceEnd, plus, lineEnd);
    return TakePiece(pieceStart, pieceEnd, plus);
}

// A line whose bytes around the piece are those of the last line, and whose
// piece has the same length and no byte below '(' (so no apostrophe or line
// end), passes every check that the last line passed: its line end lies where
// that one lay. Any other line is left to the full checks.
bool TModelTextLexer::HasPieceOfLastLayout(std::size_t PieceStart) const {
    const TLineLayout& layout = FLastLayout;
    const std::size_t pieceEnd = PieceStart + layout.PieceLength;
    return layout.PieceLength != 0 && pieceEnd + TByteRun::MaxLength <= FText.size() &&
           layout.Before.StandsAt(FText.data() + FPosition) &&
           layout.After.StandsAt(FText.data() + pieceEnd) &&
           AllOrdinary(FText.substr(PieceStart, layout.PieceLength));
}

void TModelTextLexer::RememberLayout(std::size_t PieceStart, std::size_t PieceEnd, std::size_t Plus,
                                     std::size_t LineEnd) {
    TLineLayout& layout = FLastLayout;
    const bool fits = layout.Before.Assign(FText.substr(FPosition, PieceStart - FPosition)) &&
                      layout.After.Assign(FText.substr(PieceEnd, LineEnd + 1 - PieceEnd));
    layout.PieceLength = fits ? PieceEnd - PieceStart : 0;
    layout.PlusOffset = Plus - PieceEnd;
}

std::string_view TModelTextLexer::TakePiece(std::size_t PieceStart, std::size_t PieceEnd,
                                            std::size_t Plus) {
    ++FLine;
    FToken.Line = FLine;
    FPosition = Plus + 1;
    FinishToken(TTokenKind::Symbol, Plus);
    return std::string_view(FText.data() + PieceStart, PieceEnd - PieceStart);
}

void TModelTextLexer::SkipBinary() {
    std::size_t digitCount = 0;
    for (;; ++FPosition) {
        if (FPosition == FText.size())
            Fail("Invalid binary value");
        const char byte = FText[FPosition];
        if (byte == '}')
            break;
        if (byte == '\n')
            PassLineFeed();
        else if (IsHexDigit(byte))
            ++digitCount;
        else if (!IsBlank(byte))
            Fail("Invalid binary value");
    }
    ++FPosition;
    if (digitCount % 2 != 0)
        Fail("Invalid binary value");
    Next();
}
