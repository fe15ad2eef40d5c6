// Compiled for processors with AVX2 only; called only where the processor
// has it. A vector holds the counts of 32 cells in bytes where the square is
// small enough, else of 16 in 16-bit lanes: each row of the square's column
// sums is slid down one row, summed along the row, and each count is the
// difference of two running sums. The running sums wrap around; their
// differences do not, as no count reaches the lanes' limit.
#include "BoxKernelJob.h"

#include <immintrin.h>

#include <cstring>

namespace BoxKernel {
namespace {

template <typename TValue> __m256i Load(const TValue* Values) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Values));
}

template <typename TValue> void Store(TValue* Values, __m256i Vector) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Values), Vector);
}

// The operations of byte lanes, 32 a vector.
struct TByteLanes {
    using TValue = std::uint8_t;
    static constexpr int Count = 32;
    static __m256i Add(__m256i A, __m256i B) { return _mm256_add_epi8(A, B); }
    static __m256i Subtract(__m256i A, __m256i B) { return _mm256_sub_epi8(A, B); }
    static __m256i Minimum(__m256i A, __m256i B) { return _mm256_min_epu8(A, B); }
    static __m256i Equal(__m256i A, __m256i B) { return _mm256_cmpeq_epi8(A, B); }
    static __m256i Spread(int Value) { return _mm256_set1_epi8(char(Value)); }
    static TValue Last(__m256i Vector) { return TValue(_mm256_extract_epi8(Vector, 31)); }

    // All ones in the lanes of the Active cells among the 32 from column Col
    // (a multiple of 32) on: each byte of the chunk goes to eight lanes,
    // each of which keeps one of its bits.
    static __m256i Active(const std::uint64_t* Row, int Col) {
        const auto chunk = std::uint32_t(Row[Col / 64] >> (Col % 64));
        const __m256i byteOfLane = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                                    2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
        const __m256i bitOfLane = _mm256_set1_epi64x(std::int64_t(0x8040201008040201));
        const __m256i bytes =
            _mm256_shuffle_epi8(_mm256_set1_epi32(std::int32_t(chunk)), byteOfLane);
        return _mm256_cmpeq_epi8(_mm256_and_si256(bytes, bitOfLane), bitOfLane);
    }

    // The sums of the lanes up to each lane, within each half of the vector.
    static __m256i HalfSums(__m256i Values) {
        Values = _mm256_add_epi8(Values, _mm256_slli_si256(Values, 1));
        Values = _mm256_add_epi8(Values, _mm256_slli_si256(Values, 2));
        Values = _mm256_add_epi8(Values, _mm256_slli_si256(Values, 4));
        return _mm256_add_epi8(Values, _mm256_slli_si256(Values, 8));
    }
    static __m256i LastOfHalf() { return _mm256_set1_epi8(15); }

    // One bit a lane of a mask, the first lane lowest.
    static std::uint64_t Bits(__m256i Mask) { return std::uint32_t(_mm256_movemask_epi8(Mask)); }
};

// The operations of 16-bit lanes, 16 a vector.
struct TWordLanes {
    using TValue = std::uint16_t;
    static constexpr int Count = 16;
    static __m256i Add(__m256i A, __m256i B) { return _mm256_add_epi16(A, B); }
    static __m256i Subtract(__m256i A, __m256i B) { return _mm256_sub_epi16(A, B); }
    static __m256i Minimum(__m256i A, __m256i B) { return _mm256_min_epu16(A, B); }
    static __m256i Equal(__m256i A, __m256i B) { return _mm256_cmpeq_epi16(A, B); }
    static __m256i Spread(int Value) { return _mm256_set1_epi16(std::int16_t(Value)); }
    static TValue Last(__m256i Vector) { return TValue(_mm256_extract_epi16(Vector, 15)); }

    static __m256i Active(const std::uint64_t* Row, int Col) {
        const __m256i bitOfLane = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024,
                                                    2048, 4096, 8192, 16384, -32768);
        const auto chunk = std::int16_t(Row[Col / 64] >> (Col % 64));
        return _mm256_cmpeq_epi16(_mm256_and_si256(_mm256_set1_epi16(chunk), bitOfLane), bitOfLane);
    }

    static __m256i HalfSums(__m256i Values) {
        Values = _mm256_add_epi16(Values, _mm256_slli_si256(Values, 2));
        Values = _mm256_add_epi16(Values, _mm256_slli_si256(Values, 4));
        return _mm256_add_epi16(Values, _mm256_slli_si256(Values, 8));
    }
    static __m256i LastOfHalf() { return _mm256_set1_epi16(0x0F0E); }

    // Two masks' bits at once would need a second vector; a mask's sixteen
    // lanes are packed to bytes first.
    static std::uint64_t Bits(__m256i Mask) {
        const __m128i bytes =
            _mm_packs_epi16(_mm256_castsi256_si128(Mask), _mm256_extracti128_si256(Mask, 1));
        return std::uint16_t(_mm_movemask_epi8(bytes));
    }
};

// The column sums gain the cells of Entering and lose those of Leaving
// (none where Leaving is nullptr). Past the last column both are clear, so
// the sums there stay 0.
template <typename TLanes>
void SlideColumnSums(typename TLanes::TValue* Sums, const std::uint64_t* Entering,
                     const std::uint64_t* Leaving, int Columns) {
    for (int col = 0; col < Columns; col += TLanes::Count) {
        // An Active cell's lane is all ones: -1.
        __m256i sums = TLanes::Subtract(Load(Sums + col), TLanes::Active(Entering, col));
        if (Leaving != nullptr)
            sums = TLanes::Add(sums, TLanes::Active(Leaving, col));
        Store(Sums + col, sums);
    }
}

// Running[c] becomes the sum of Sums[0] to Sums[c - 1], for c up to Columns
// rounded up to whole vectors (Sums is zero past Columns).
template <typename TLanes>
void RunningSums(const typename TLanes::TValue* Sums, typename TLanes::TValue* Running,
                 int Columns) {
    // Carried from vector to vector in a scalar, whose one-cycle addition is
    // all that each vector waits for from the one before.
    typename TLanes::TValue carry = 0;
    Running[0] = 0;
    for (int col = 0; col < Columns; col += TLanes::Count) {
        __m256i sums = TLanes::HalfSums(Load(Sums + col));
        const __m256i lowHalfUp = _mm256_permute2x128_si256(sums, sums, 0x08);
        sums = TLanes::Add(sums, _mm256_shuffle_epi8(lowHalfUp, TLanes::LastOfHalf()));
        Store(Running + 1 + col, TLanes::Add(sums, TLanes::Spread(carry)));
        carry = typename TLanes::TValue(carry + TLanes::Last(sums));
    }
}

template <typename TLanes> struct TRunLanes {
    __m256i First[MaxRuns];
    __m256i Width[MaxRuns];
    int Count;

    TRunLanes(const TCountRun* Runs, int RunCount) : Count(RunCount) {
        for (int run = 0; run < RunCount; ++run) {
            First[run] = TLanes::Spread(Runs[run].First);
            Width[run] = TLanes::Spread(Runs[run].Width);
        }
    }

    // All ones where a count lies in one of the runs: Count - First is at
    // most Width, unsigned.
    __m256i Contain(__m256i Counts) const {
        __m256i inside = _mm256_setzero_si256();
        for (int run = 0; run < Count; ++run) {
            const __m256i offset = TLanes::Subtract(Counts, First[run]);
            inside =
                _mm256_or_si256(inside, TLanes::Equal(TLanes::Minimum(offset, Width[run]), offset));
        }
        return inside;
    }
};

template <typename TLanes> void Run(const TBoxJob& Job) {
    using TValue = typename TLanes::TValue;
    const int side = 2 * Job.Range + 1;
    std::memset(Job.Scratch, 0, sizeof(std::uint16_t) * std::size_t(ScratchSize(Job.HaloColumns)));
    auto* const sums = reinterpret_cast<TValue*>(Job.Scratch);
    TValue* const running = sums + Job.HaloColumns + 64;
    const TRunLanes<TLanes> birth(Job.Birth, Job.BirthRuns);
    const TRunLanes<TLanes> survival(Job.Survival, Job.SurvivalRuns);
    const auto haloRow = [&Job](int Row) {
        return Job.Halo + std::size_t(Row) * std::size_t(Job.HaloWords);
    };
    for (int row = 0; row < side; ++row)
        SlideColumnSums<TLanes>(sums, haloRow(row), nullptr, Job.HaloColumns);
    for (int row = 0; row < Job.Rows; ++row) {
        if (row > 0)
            SlideColumnSums<TLanes>(sums, haloRow(row + side - 1), haloRow(row - 1),
                                    Job.HaloColumns);
        RunningSums<TLanes>(sums, running, Job.HaloColumns);
        const std::size_t rowStart = std::size_t(row) * std::size_t(Job.Words);
        for (int word = 0; word < Job.Words; ++word) {
            std::uint64_t born = 0;
            std::uint64_t kept = 0;
            for (int part = 0; part < 64; part += TLanes::Count) {
                const TValue* first = running + word * 64 + part;
                const __m256i counts = TLanes::Subtract(Load(first + side), Load(first));
                born |= TLanes::Bits(birth.Contain(counts)) << part;
                kept |= TLanes::Bits(survival.Contain(counts)) << part;
            }
            const std::uint64_t active = Job.Active[rowStart + std::size_t(word)];
            std::uint64_t next =
                ((born & ~active) | (kept & active)) & ~Job.Wall[rowStart + std::size_t(word)];
            if (word == Job.Words - 1)
                next &= Job.LastWordMask;
            Job.Next[rowStart + std::size_t(word)] = next;
        }
    }
}

} // namespace

void RunAvx2(const TBoxJob& Job) {
    const int side = 2 * Job.Range + 1;
    if (side * side <= MaxByteCells)
        Run<TByteLanes>(Job);
    else
        Run<TWordLanes>(Job);
}

} // namespace BoxKernel
