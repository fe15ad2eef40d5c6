#pragma once

#include <cstddef>
#include <string_view>

// Searches in the quoted parts of a model text, which are most of a model
// file: where the processor allows, sixteen bytes are looked at at once.

// The position of the first apostrophe or line end at or after Position, or
// the text's length.
std::size_t QuotedPartEnd(std::string_view Text, std::size_t Position);

// Whether no byte is below '(', so that none is an apostrophe or a line end.
bool AllOrdinary(std::string_view Bytes);
