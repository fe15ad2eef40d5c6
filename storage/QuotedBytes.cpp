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
