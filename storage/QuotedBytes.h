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
    std::size_t Position = 0;
#if defined(__SSE2__)
    const __m128i FirstOrdinary = _mm_set1_epi8('(');
    __m128i Ordinary = _mm_set1_epi8(char(0xFF));
    for (; Position + 16 <= Bytes.size(); Position += 16) {
        const __m128i Block =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes.data() + Position));
        Ordinary = _mm_and_si128(Ordinary,
                                 _mm_cmpeq_epi8(_mm_max_epu8(Block, FirstOrdinary), Block));
    }
    if (_mm_movemask_epi8(Ordinary) != 0xFFFF)
        return false;
#endif
    unsigned char Smallest = 0xFF;
    for (; Position < Bytes.size(); ++Position)
        Smallest = std::min(Smallest, static_cast<unsigned char>(Bytes[Position]));
    return Smallest >= '(';
}
