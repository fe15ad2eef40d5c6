#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bounds of EngineLimits on a model's caption and comments, with the
// reasons a reader and a save give alike when a text passes them:
// "Too many comment lines (the limit is %d)", "Comments too long (the limit
// is %d bytes)" and "Caption too long (the limit is %d bytes)".

// Counts comment lines and their bytes as a reader takes them.
class TCommentCount {
public:
    // Counts one more line of Bytes bytes; the reason when it passes a bound.
    std::optional<std::string> Add(std::size_t Bytes);

private:
    std::size_t FLines = 0;
    std::size_t FBytes = 0;
};

// The reason when a caption of Bytes bytes passes its bound, or nothing.
std::optional<std::string> CaptionExcess(std::size_t Bytes);

// The reason when a model's caption or comments pass their bounds, or nothing.
std::optional<std::string> CommentExcess(std::string_view Caption,
                                         const std::vector<std::string>& Comments);
