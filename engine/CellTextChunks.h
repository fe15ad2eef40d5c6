#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Helpers for the grid text ('0' Empty, '1' Active, '2' Wall) that work on
// many characters at once: a grid is millions of characters, read and written
// with every model file.
namespace CellTextChunks {

using TWord = std::uint64_t;

// The grid text is handled eight cells at a time: eight characters are one
// 64-bit word (character k in byte k), and eight cells are one byte of a bit
// plane (cell k in bit k).
inline constexpr int CellsPerChunk = 8;
inline constexpr TWord EachByte = 0x0101010101010101;
inline constexpr TWord HighBitOfEachByte = EachByte * 0x80;

inline TWord LittleEndian(TWord Word) {
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap64(Word);
    return Word;
}

inline TWord LoadChunk(const char* Characters) {
    TWord chunk;
    std::memcpy(&chunk, Characters, sizeof chunk);
    return LittleEndian(chunk);
}

// Bit k of Bits becomes byte k, 0 or 1.
inline constexpr std::array<TWord, 256> SpreadTable = [] {
    std::array<TWord, 256> table{};
    for (unsigned bits = 0; bits < table.size(); ++bits)
        for (int bit = 0; bit < CellsPerChunk; ++bit)
            table[bits] |= TWord((bits >> bit) & 1) << (8 * bit);
    return table;
}();

// The low bit of each byte k becomes bit k: the multiplier moves each of them
// to bit 56 + k, and no two partial products meet, so nothing carries.
inline unsigned GatherLowBits(TWord Bytes) {
    return unsigned(((Bytes & EachByte) * 0x0102040810204080) >> 56);
}

// The text of eight cells from their Active and Wall bits.
inline TWord EncodeChunk(unsigned ActiveBits, unsigned WallBits) {
    return EachByte * '0' + SpreadTable[ActiveBits] + 2 * SpreadTable[WallBits];
}

// Nonzero when any of the eight characters is not a cell digit '0' to '2'.
// Each byte is compared on its low seven bits, where adding a bias cannot
// carry into the next byte; a byte with the high bit set is invalid anyway.
inline TWord InvalidCharacters(TWord Chunk) {
    const TWord low = Chunk & ~HighBitOfEachByte;
    const TWord atLeastZero = low + EachByte * (0x80 - '0');
    const TWord aboveTwo = low + EachByte * (0x80 - '3');
    return (Chunk | ~atLeastZero | aboveTwo) & HighBitOfEachByte;
}

inline bool IsCellDigit(char Character) {
    return Character >= '0' && Character <= '2';
}

// Sixty-four characters read at once: whether all of them are cell digits,
// and their Active and Wall bits (character k in bit k), meaningful only then.
struct TDigitWord {
    bool AllDigits;
    TWord Active;
    TWord Wall;
};
inline constexpr int CellsPerWord = 64;

// Eight chunks of eight, for any processor.
inline TDigitWord ReadDigitWordByChunks(const char* Characters) {
    TDigitWord word{true, 0, 0};
    for (int chunk = 0; chunk < CellsPerWord / CellsPerChunk; ++chunk) {
        const TWord text = LoadChunk(Characters + chunk * CellsPerChunk);
        const TWord digits = text - EachByte * '0';
        word.AllDigits &= InvalidCharacters(text) == 0;
        word.Active |= TWord(GatherLowBits(digits)) << (chunk * CellsPerChunk);
        word.Wall |= TWord(GatherLowBits(digits >> 1)) << (chunk * CellsPerChunk);
    }
    return word;
}

#if defined(__SSE2__)
// Sixteen characters to a vector: shifting each byte's bit 0 or bit 1 up to
// its top bit lets one instruction collect sixteen bits. A character less
// '0' is 0, 1 or 2 exactly when no byte has a bit above bit 1 and no byte
// has both, which is checked once for all of them.
inline TDigitWord ReadDigitWordByVectors(const char* Characters) {
    const __m128i zero = _mm_set1_epi8('0');
    __m128i bits = _mm_setzero_si128();
    TDigitWord word{true, 0, 0};
    for (int block = 0; block < 4; ++block) {
        const __m128i digits = _mm_sub_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(Characters + 16 * block)), zero);
        bits = _mm_or_si128(bits, digits);
        word.Active |= TWord(unsigned(_mm_movemask_epi8(_mm_slli_epi64(digits, 7))))
                       << (16 * block);
        word.Wall |= TWord(unsigned(_mm_movemask_epi8(_mm_slli_epi64(digits, 6)))) << (16 * block);
    }
    const __m128i higher = _mm_and_si128(bits, _mm_set1_epi8(char(0xFC)));
    word.AllDigits = _mm_movemask_epi8(_mm_cmpeq_epi8(higher, _mm_setzero_si128())) == 0xFFFF &&
                     (word.Active & word.Wall) == 0;
    return word;
}
#endif

inline TDigitWord ReadDigitWord(const char* Characters) {
#if defined(__SSE2__)
    return ReadDigitWordByVectors(Characters);
#else
    return ReadDigitWordByChunks(Characters);
#endif
}

} // namespace CellTextChunks
