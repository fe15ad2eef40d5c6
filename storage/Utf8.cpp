#include "Utf8.h"

namespace {

bool IsContinuation(unsigned char Byte) {
    return (Byte & 0xC0) == 0x80;
}

// The sequence length a lead byte announces, and the bits it contributes.
int SequenceLength(unsigned char Lead, char32_t& Bits) {
    if (Lead < 0x80) {
        Bits = Lead;
        return 1;
    }
    if ((Lead & 0xE0) == 0xC0) {
        Bits = Lead & 0x1F;
        return 2;
    }
    if ((Lead & 0xF0) == 0xE0) {
        Bits = Lead & 0x0F;
        return 3;
    }
    if ((Lead & 0xF8) == 0xF0) {
        Bits = Lead & 0x07;
        return 4;
    }
    return 0;
}

// The smallest character each length may carry; anything below is overlong.
constexpr char32_t SmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

void AppendUnit(std::u16string& Units, char32_t CodePoint) {
    if (CodePoint < 0x10000) {
        Units.push_back(char16_t(CodePoint));
        return;
    }
    const char32_t offset = CodePoint - 0x10000;
    Units.push_back(char16_t(0xD800 + (offset >> 10)));
    Units.push_back(char16_t(0xDC00 + (offset & 0x3FF)));
}

} // namespace

int DecodeUtf8(std::string_view Bytes, char32_t& CodePoint) {
    if (Bytes.empty())
        return 0;
    char32_t value = 0;
    const int length = SequenceLength(static_cast<unsigned char>(Bytes[0]), value);
    if (length == 0 || Bytes.size() < std::size_t(length))
        return 0;
    for (int index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(Bytes[index]);
        if (!IsContinuation(byte))
            return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < SmallestOfLength[length] || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    CodePoint = value;
    return length;
}

void AppendUtf8(std::string& Text, char32_t CodePoint) {
    if (CodePoint < 0x80) {
        Text.push_back(char(CodePoint));
    } else if (CodePoint < 0x800) {
        Text.push_back(char(0xC0 | (CodePoint >> 6)));
        Text.push_back(char(0x80 | (CodePoint & 0x3F)));
    } else if (CodePoint < 0x10000) {
        Text.push_back(char(0xE0 | (CodePoint >> 12)));
        Text.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
        Text.push_back(char(0x80 | (CodePoint & 0x3F)));
    } else {
        Text.push_back(char(0xF0 | (CodePoint >> 18)));
        Text.push_back(char(0x80 | ((CodePoint >> 12) & 0x3F)));
        Text.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
        Text.push_back(char(0x80 | (CodePoint & 0x3F)));
    }
}

std::u16string Utf16UnitsOf(std::string_view Utf8) {
    std::u16string units;
    units.reserve(Utf8.size());
    std::size_t position = 0;
    while (position < Utf8.size()) {
        const auto byte = static_cast<unsigned char>(Utf8[position]);
        if (byte < 0x80) {
            units.push_back(byte);
            ++position;
            continue;
        }
        char32_t codePoint = 0;
        const int length = DecodeUtf8(Utf8.substr(position), codePoint);
        if (length == 0) {
            units.push_back(byte);
            ++position;
        } else {
            AppendUnit(units, codePoint);
            position += std::size_t(length);
        }
    }
    return units;
}
