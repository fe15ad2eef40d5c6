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
    unsigned char bits = 0;
    for (const char byte : Bytes)
        bits |= static_cast<unsigned char>(byte);
    return bits < 0x80;
}

} // namespace

void TUtf8Builder::AppendQuotedBytes(std::string_view Bytes) {
    FlushPendingSurrogate();
    if (IsAscii(Bytes)) {
        FText.append(Bytes);
        return;
    }
    std::size_t position = 0;
    while (position < Bytes.size()) {
        const auto byte = static_cast<unsigned char>(Bytes[position]);
        char32_t codePoint = byte;
        const int length = byte < 0x80 ? 1 : DecodeUtf8(Bytes.substr(position), codePoint);
        if (length == 0) {
            AppendUtf8(FText, byte);
            ++position;
        } else {
            FText.append(Bytes.data() + position, std::size_t(length));
            position += std::size_t(length);
        }
    }
}

void TUtf8Builder::AppendCode(char16_t Unit) {
    if (IsLowSurrogate(Unit) && FPendingHighSurrogate != 0) {
        const char32_t codePoint =
            0x10000 + ((char32_t(FPendingHighSurrogate - 0xD800) << 10) | char32_t(Unit - 0xDC00));
        FPendingHighSurrogate = 0;
        AppendUtf8(FText, codePoint);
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
    std::string result = std::move(FText);
    FText.clear();
    return result;
}

void TUtf8Builder::FlushPendingSurrogate() {
    if (FPendingHighSurrogate == 0)
        return;
    FPendingHighSurrogate = 0;
    AppendUtf8(FText, ReplacementCharacter);
}
