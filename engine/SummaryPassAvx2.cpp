// Compiled for processors with AVX2 only; called only where the processor
// has it.
#include "SummaryPass.h"

#include <immintrin.h>

namespace SummaryPass {
namespace {

// The keys of the four words from Place on, low half and high half of each.
__m256i KeysFrom(std::uint32_t Place) {
    const std::uint64_t first = (std::uint64_t(Place * HighKey + 1) << 32) | (Place * LowKey);
    const __m256i lanes = _mm256_setr_epi32(0, 0, int(LowKey), int(HighKey), int(2 * LowKey),
                                            int(2 * HighKey), int(3 * LowKey), int(3 * HighKey));
    return _mm256_add_epi32(_mm256_set1_epi64x(std::int64_t(first)), lanes);
}

// The word's part of the sum, as the portable pass takes it.
std::uint64_t MixedWord(std::uint64_t Word, std::uint32_t Place) {
    const std::uint32_t low = std::uint32_t(Word) + Place * LowKey;
    const std::uint32_t high = std::uint32_t(Word >> 32) + Place * HighKey + 1;
    return std::uint64_t(low) * (high ^ (low >> 13) ^ (low << 7));
}

std::uint64_t LaneSum(__m256i Lanes) {
    alignas(32) std::uint64_t values[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(values), Lanes);
    return values[0] + values[1] + values[2] + values[3];
}

struct TRowAccumulator {
    __m256i Sum = _mm256_setzero_si256();
    __m256i Plain = _mm256_setzero_si256();
    std::uint64_t TailSum = 0;
    std::uint64_t TailPlain = 0;

    // Adds a row of Words words from place First on; true if it holds a cell.
    bool Add(const std::uint64_t* Row, int Words, std::uint32_t First) {
        __m256i keys = KeysFrom(First);
        const __m256i step =
            _mm256_setr_epi32(int(4 * LowKey), int(4 * HighKey), int(4 * LowKey), int(4 * HighKey),
                              int(4 * LowKey), int(4 * HighKey), int(4 * LowKey), int(4 * HighKey));
        __m256i any = _mm256_setzero_si256();
        int word = 0;
        for (; word + 4 <= Words; word += 4) {
            const __m256i cells = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Row + word));
            const __m256i keyed = _mm256_add_epi32(cells, keys);
            const __m256i mixer = _mm256_xor_si256(
                _mm256_xor_si256(_mm256_srli_epi64(keyed, 32), _mm256_srli_epi32(keyed, 13)),
                _mm256_slli_epi32(keyed, 7));
            Sum = _mm256_add_epi64(Sum, _mm256_mul_epu32(keyed, mixer));
            Plain = _mm256_add_epi64(Plain, cells);
            any = _mm256_or_si256(any, cells);
            keys = _mm256_add_epi32(keys, step);
        }
        std::uint64_t tail = 0;
        for (; word < Words; ++word) {
            TailSum += MixedWord(Row[word], First + std::uint32_t(word));
            TailPlain += Row[word];
            tail |= Row[word];
        }
        return tail != 0 || !_mm256_testz_si256(any, any);
    }
};

int FirstColumn(const std::uint64_t* Row, int Words) {
    for (int word = 0; word < Words; ++word)
        if (Row[word] != 0)
            return word * 64 + __builtin_ctzll(Row[word]);
    return -1;
}

int LastColumn(const std::uint64_t* Row, int Words) {
    for (int word = Words - 1; word >= 0; --word)
        if (Row[word] != 0)
            return word * 64 + 63 - __builtin_clzll(Row[word]);
    return -1;
}

} // namespace

TPlaneSums SumAvx2(const TPlaneJob& Job) {
    TPlaneSums sums;
    TRowAccumulator accumulator;
    for (int row = 0; row < Job.Rows; ++row) {
        const std::uint64_t* cells = Job.Plane + std::int64_t(row) * Job.Words;
        if (!accumulator.Add(cells, Job.Words, std::uint32_t(row) * std::uint32_t(Job.Words)))
            continue;
        const int left = FirstColumn(cells, Job.Words);
        const int right = LastColumn(cells, Job.Words);
        if (sums.Top < 0) {
            sums.Top = row;
            sums.Left = left;
        }
        sums.Bottom = row;
        sums.Left = left < sums.Left ? left : sums.Left;
        sums.Right = right > sums.Right ? right : sums.Right;
    }
    sums.Sum = LaneSum(accumulator.Sum) + accumulator.TailSum;
    sums.Plain = LaneSum(accumulator.Plain) + accumulator.TailPlain;
    return sums;
}

} // namespace SummaryPass
