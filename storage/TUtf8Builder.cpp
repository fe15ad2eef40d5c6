#include "TUtf8Builder.h"

#include "Utf8.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t Unit) {
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t Unit) {
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

// Written as one reduction so that the compiler can test many bytes at once.
bool IsAscii(std::string_view Bytes) {
    unsigned char Bits = 0;
    for (const char Byte : Bytes)
        Bits |= static_cast<unsigned char>(Byte);
    return Bits < 0x80;
}

} // namespace

void TUtf8Builder::AppendQuotedBytes(std::string_view Bytes) {
    FlushPendingSurrogate();
    if (IsAscii(Bytes)) {
        FText.append(Bytes);
        return;
    }
    std::size_t Position = 0;
    while (Position < Bytes.size()) {
        const auto Byte = static_cast<unsigned char>(Bytes[Position]);
        char32_t CodePoint = Byte;
        const int Length = Byte < 0x80 ? 1 : DecodeUtf8(Bytes.substr(Position), CodePoint);
        if (Length == 0) {
            AppendUtf8(FText, Byte);
            ++Position;
        } else {
            FText.append(Bytes.data() + Position, std::size_t(Length));
            Position += std::size_t(Length);
        }
    }
}

void TUtf8Builder::AppendCode(char16_t Unit) {
    if (IsLowSurrogate(Unit) && FPendingHighSurrogate != 0) {
        const char32_t CodePoint =
            0x10000 + ((char32_t(FPendingHighSurrogate - 0xD800) << 10) | char32_t(Unit - 0xDC00));
        FPendingHighSurrogate = 0;
        AppendUtf8(FText, CodePoint);
        return;
    }
    FlushPendingSurrogate();
    if (IsHighSurrogate(Unit))
        FPendingHighSurrogate = Unit;
    else if (IsLowSurrogate(Unit))
        AppendUtf8(FText, ReplacementCharacter);
    else
        AppendUtf8(FText, Unit);
}

std::string TUtf8Builder::Finish() {
    FlushPendingSurrogate();
    if (FText.capacity() > 2 * FText.size() + 64)
        FText.shrink_to_fit();
    std::string Result = std::move(FText);
    FText.clear();
    return Result;
}

void TUtf8Builder::FlushPendingSurrogate() {
    if (FPendingHighSurrogate == 0)
        return;
    FPendingHighSurrogate = 0;
    AppendUtf8(FText, ReplacementCharacter);
}
