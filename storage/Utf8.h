#pragma once

#include <string>
#include <string_view>

// UTF-8, the form of every string in memory, and the UTF-16 code units that
// the model text counts and writes as character codes.
//
// Bytes that form no valid UTF-8 sequence are taken one by one as the
// characters 128 to 255, both when a model text is read and when it is
// written, so any byte string survives a round trip through a file.

// The length of the valid UTF-8 sequence at the start of Bytes (1 to 4), with
// its character in CodePoint; 0 when Bytes starts with no valid sequence
// (overlong forms, surrogates and values past U+10FFFF are not valid).
int DecodeUtf8(std::string_view Bytes, char32_t& CodePoint);

void AppendUtf8(std::string& Text, char32_t CodePoint);

// The UTF-16 code units of a string: a character outside the Basic
// Multilingual Plane gives two.
std::u16string Utf16UnitsOf(std::string_view Utf8);
