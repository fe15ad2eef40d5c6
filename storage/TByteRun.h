#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// A few bytes (at most MaxLength) to be looked for again and again at given
// places of a text, compared two words at a time with no call and no loop.
class TByteRun {
public:
    static constexpr std::size_t MaxLength = 16;

    // False, leaving the run empty, when the bytes are too many.
    bool Assign(std::string_view Bytes) {
        FLength = 0;
        if (Bytes.size() > MaxLength)
            return false;
        char padded[MaxLength] = {};
        char used[MaxLength] = {};
        std::memcpy(padded, Bytes.data(), Bytes.size());
        std::memset(used, 0xFF, Bytes.size());
        std::memcpy(FWords, padded, MaxLength);
        std::memcpy(FMasks, used, MaxLength);
        FLength = Bytes.size();
        return true;
    }

    std::size_t Length() const { return FLength; }

    // Whether the run stands at Text, which must have MaxLength bytes.
    bool StandsAt(const char* Text) const {
        std::uint64_t words[2];
        std::memcpy(words, Text, MaxLength);
        return (((words[0] ^ FWords[0]) & FMasks[0]) | ((words[1] ^ FWords[1]) & FMasks[1])) == 0;
    }

private:
    std::uint64_t FWords[2] = {};
    std::uint64_t FMasks[2] = {};
    std::size_t FLength = 0;
};
