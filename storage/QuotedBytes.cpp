#include "QuotedBytes.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool EndsQuotedPart(char Byte) {
    return Byte == '\'' || Byte == '\r' || Byte == '\n';
}

} // namespace

// One comparison finds any byte below '(' (the three, and blanks and a few
// signs) sixteen bytes at a time; each such byte is then looked at alone.
std::size_t QuotedPartEnd(std::string_view Text, std::size_t Position) {
    for (;;) {
#if defined(__SSE2__)
        const auto OrdinaryMask = [&Text](std::size_t At) {
            const __m128i FirstOrdinary = _mm_set1_epi8('(');
            const __m128i Bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text.data() + At));
            return unsigned(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(Bytes, FirstOrdinary), Bytes)));
        };
        for (; Position + 32 <= Text.size(); Position += 32) {
            const unsigned Mask = OrdinaryMask(Position) | (OrdinaryMask(Position + 16) << 16);
            if (Mask != 0xFFFFFFFF) {
                Position += std::size_t(std::countr_one(Mask));
                break;
            }
        }
#endif
        while (Position < Text.size() && static_cast<unsigned char>(Text[Position]) >= '(')
            ++Position;
        if (Position == Text.size() || EndsQuotedPart(Text[Position]))
            return Position;
        ++Position;
    }
}

bool AllOrdinary(std::string_view Bytes) {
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
