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
        const auto ordinaryMask = [&Text](std::size_t At) {
            const __m128i firstOrdinary = _mm_set1_epi8('(');
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text.data() + At));
            return unsigned(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, firstOrdinary), bytes)));
        };
        for (; Position + 32 <= Text.size(); Position += 32) {
            const unsigned mask = ordinaryMask(Position) | (ordinaryMask(Position + 16) << 16);
            if (mask != 0xFFFFFFFF) {
                Position += std::size_t(std::countr_one(mask));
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
