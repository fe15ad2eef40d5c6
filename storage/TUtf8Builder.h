#pragma once

#include <string>
#include <string_view>

// Builds the UTF-8 value of a string constant of the model text from its
// pieces: quoted bytes and character codes, across "+" concatenations.
//
// Character codes are UTF-16 units, so a character outside the Basic
// Multilingual Plane arrives as two codes, possibly in two pieces; the builder
// joins such a pair. A surrogate code without its partner has no UTF-8 form
// and becomes U+FFFD, the replacement character.
class TUtf8Builder {
public:
    // Quoted bytes: valid UTF-8 sequences are taken as they stand, any other
    // byte above 127 as the character of the same code (128 to 255).
    void AppendQuotedBytes(std::string_view Bytes);
    void AppendCode(char16_t Unit);
    void Reserve(std::size_t Length) { FText.reserve(Length); }
    // The finished value; the builder is empty afterwards.
    std::string Finish();

private:
    void FlushPendingSurrogate();

    std::string FText;
    char16_t FPendingHighSurrogate = 0;
};
