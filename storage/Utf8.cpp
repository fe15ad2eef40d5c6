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
    const char32_t Offset = CodePoint - 0x10000;
    Units.push_back(char16_t(0xD800 + (Offset >> 10)));
    Units.push_back(char16_t(0xDC00 + (Offset & 0x3FF)));
}

} // namespace

int DecodeUtf8(std::string_view Bytes, char32_t& CodePoint) {
    if (Bytes.empty())
        return 0;
    char32_t Value = 0;
    const int Length = SequenceLength(static_cast<unsigned char>(Bytes[0]), Value);
    if (Length == 0 || Bytes.size() < std::size_t(Length))
        return 0;
    for (int Index = 1; Index < Length; ++Index) {
        const auto Byte = static_cast<unsigned char>(Bytes[Index]);
        if (!IsContinuation(Byte))
            return 0;
        Value = (Value << 6) | (Byte & 0x3F);
    }
    if (Value < SmallestOfLength[Length] || Value > 0x10FFFF ||
        (Value >= 0xD800 && Value <= 0xDFFF))
        return 0;
    CodePoint = Value;
    return Length;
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
    std::u16string Units;
    Units.reserve(Utf8.size());
    std::size_t Position = 0;
    while (Position < Utf8.size()) {
        const auto Byte = static_cast<unsigned char>(Utf8[Position]);
        if (Byte < 0x80) {
            Units.push_back(Byte);
            ++Position;
            continue;
        }
        char32_t CodePoint = 0;
        const int Length = DecodeUtf8(Utf8.substr(Position), CodePoint);
        if (Length == 0) {
            Units.push_back(Byte);
            ++Position;
        } else {
            AppendUnit(Units, CodePoint);
            Position += std::size_t(Length);
        }
    }
    return Units;
}
