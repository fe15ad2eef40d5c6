#include "EscapedText.h"

#include "Utf8.h"

namespace {

bool IsControl(char32_t CodePoint) {
    return CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint <= 0x9F);
}

void AppendEscapedBytes(std::string& Text, std::string_view Bytes) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    for (const char byte : Bytes) {
        const auto code = static_cast<unsigned char>(byte);
        Text += "\\x";
        Text += hexDigits[code >> 4];
        Text += hexDigits[code & 0x0F];
    }
}

} // namespace

std::string EscapedText(std::string_view Text) {
    std::string escaped;
    escaped.reserve(Text.size());
    while (!Text.empty()) {
        char32_t codePoint = 0;
        const int length = DecodeUtf8(Text, codePoint);
        const std::string_view character = Text.substr(0, length == 0 ? 1 : std::size_t(length));
        if (length == 0 || IsControl(codePoint))
            AppendEscapedBytes(escaped, character);
        else
            escaped += character;
        Text.remove_prefix(character.size());
    }
    return escaped;
}
