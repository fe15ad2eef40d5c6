#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Searches in the quoted parts of a model text, which are most of a model
// file: where the processor allows, sixteen bytes are looked at at once.

// The position of the first apostrophe or line end at or after Position, or
// the text's length.
std::size_t QuotedPartEnd(std::string_view Text, std::size_t Position);

// Whether no byte is below '(', so that none is an apostrophe or a line end.
// Asked once for every line of a grid, so the compiler may inline it.
inline bool AllOrdinary(std::string_view Bytes) {
    std::size_t position = 0;
#if defined(__SSE2__)
    const __m128i firstOrdinary = _mm_set1_epi8('(');
    __m128i ordinary = _mm_set1_epi8(char(0xFF));
    for (; position + 16 <= Bytes.size(); position += 16) {
        const __m128i block =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes.data() + position));
        ordinary =
            _mm_and_si128(ordinary, _mm_cmpeq_epi8(_mm_max_epu8(block, firstOrdinary), block));
    }
    if (_mm_movemask_epi8(ordinary) != 0xFFFF)
        return false;
#endif
    unsigned char smallest = 0xFF;
    for (; position < Bytes.size(); ++position)
        smallest = std::min(smallest, static_cast<unsigned char>(Bytes[position]));
    return smallest >= '(';
}
