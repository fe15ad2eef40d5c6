#include "TModelTextLexer.h"

#include "EStorageError.h"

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

} // namespace

bool SameText(std::string_view Left, std::string_view Right) {
    if (Left.size() != Right.size())
        return false;
    for (std::size_t Index = 0; Index < Left.size(); ++Index)
        if (LowerAscii(Left[Index]) != LowerAscii(Right[Index]))
            return false;
    return true;
}

TModelTextLexer::TModelTextLexer(std::string_view Text) : FText(Text.substr(0, Text.find('\0'))) {
    CheckLineLength(0);
    Next();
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
    const std::size_t Start = FPosition;
    if (FPosition == FText.size()) {
        FinishToken(TTokenKind::EndOfText, Start);
        return;
    }
    const char Byte = FText[FPosition];
    const char Following = FPosition + 1 < FText.size() ? FText[FPosition + 1] : '\0';
    if (IsLetter(Byte))
        ReadIdentifier();
    else if (IsDigit(Byte) || (Byte == '-' && IsDigit(Following)))
        ReadNumber();
    else if (Byte == '$' && IsHexDigit(Following))
        ReadHexNumber();
    else if (Byte == '\'' || Byte == '#')
        ReadStringConstant();
    else {
        ++FPosition;
        FinishToken(TTokenKind::Symbol, Start);
    }
}

void TModelTextLexer::FinishToken(TTokenKind Kind, std::size_t Start) {
    FToken.Kind = Kind;
    FToken.Text = FText.substr(Start, FPosition - Start);
}

void TModelTextLexer::SkipBlanks() {
    while (FPosition < FText.size() && IsBlank(FText[FPosition])) {
        if (FText[FPosition] == '\n')
            PassLineFeed();
        ++FPosition;
    }
}

void TModelTextLexer::PassLineFeed() {
    ++FLine;
    CheckLineLength(FPosition + 1);
}

void TModelTextLexer::CheckLineLength(std::size_t LineStart) const {
    const std::size_t Remaining = FText.size() - LineStart;
    if (Remaining <= MaxLineLength)
        return;
    if (std::memchr(FText.data() + LineStart, '\n', MaxLineLength) == nullptr)
        Fail("Line too long");
}

void TModelTextLexer::ReadIdentifier() {
    const std::size_t Start = FPosition;
    while (FPosition < FText.size() && (IsLetter(FText[FPosition]) || IsDigit(FText[FPosition])))
        ++FPosition;
    FinishToken(TTokenKind::Identifier, Start);
}

void TModelTextLexer::ReadNumber() {
    const std::size_t Start = FPosition;
    ++FPosition;
    while (FPosition < FText.size() && IsDigit(FText[FPosition]))
        ++FPosition;
    TTokenKind Kind = TTokenKind::Integer;
    while (FPosition < FText.size() && IsFloatPart(FText[FPosition])) {
        ++FPosition;
        Kind = TTokenKind::Float;
    }
    if (FPosition < FText.size() && IsFloatSuffix(FText[FPosition])) {
        ++FPosition;
        Kind = TTokenKind::Float;
    }
    FinishToken(Kind, Start);
}

void TModelTextLexer::ReadHexNumber() {
    const std::size_t Start = FPosition;
    ++FPosition;
    while (FPosition < FText.size() && IsHexDigit(FText[FPosition]))
        ++FPosition;
    FinishToken(TTokenKind::Integer, Start);
}

void TModelTextLexer::ReadStringConstant() {
    const std::size_t Start = FPosition;
    while (FPosition < FText.size() && (FText[FPosition] == '\'' || FText[FPosition] == '#')) {
        if (FText[FPosition] == '\'')
            ReadQuotedPart();
        else
            ReadCharacterCode();
    }
    FinishToken(TTokenKind::String, Start);
}

// A quoted part ends at the next single apostrophe and may hold no line end.
void TModelTextLexer::ReadQuotedPart() {
    ++FPosition;
    for (;;) {
        const char* Start = FText.data() + FPosition;
        const auto* Quote =
            static_cast<const char*>(std::memchr(Start, '\'', FText.size() - FPosition));
        const std::size_t Length =
            Quote == nullptr ? FText.size() - FPosition : std::size_t(Quote - Start);
        if (Quote == nullptr || std::memchr(Start, '\n', Length) != nullptr ||
            std::memchr(Start, '\r', Length) != nullptr)
            Fail("Invalid string constant");
        FPosition += Length + 1;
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
    unsigned Code = 0;
    while (FPosition < FText.size() && IsDigit(FText[FPosition])) {
        Code = Code * 10 + unsigned(FText[FPosition] - '0');
        if (Code > LargestCharacterCode)
            Fail("Invalid string constant");
        ++FPosition;
    }
}

void TModelTextLexer::SkipBinary() {
    std::size_t DigitCount = 0;
    for (;; ++FPosition) {
        if (FPosition == FText.size())
            Fail("Invalid binary value");
        const char Byte = FText[FPosition];
        if (Byte == '}')
            break;
        if (Byte == '\n')
            PassLineFeed();
        else if (IsHexDigit(Byte))
            ++DigitCount;
        else if (!IsBlank(Byte))
            Fail("Invalid binary value");
    }
    ++FPosition;
    if (DigitCount % 2 != 0)
        Fail("Invalid binary value");
    Next();
}
