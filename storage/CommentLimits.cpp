#include "CommentLimits.h"

#include "EngineLimits.h"

namespace {

std::string LimitText(std::string Reason, std::size_t Limit, std::string_view Unit) {
    Reason.append(" (the limit is ").append(std::to_string(Limit)).append(Unit).append(")");
    return Reason;
}

} // namespace

std::optional<std::string> TCommentCount::Add(std::size_t Bytes) {
    ++FLines;
    FBytes += Bytes;
    if (FLines > EngineLimits::MaxCommentLines)
        return LimitText("Too many comment lines", EngineLimits::MaxCommentLines, "");
    if (FBytes > EngineLimits::MaxCommentBytes)
        return LimitText("Comments too long", EngineLimits::MaxCommentBytes, " bytes");
    return std::nullopt;
}

std::optional<std::string> CaptionExcess(std::size_t Bytes) {
    if (Bytes > EngineLimits::MaxCaptionBytes)
        return LimitText("Caption too long", EngineLimits::MaxCaptionBytes, " bytes");
    return std::nullopt;
}

std::optional<std::string> CommentExcess(std::string_view Caption,
                                         const std::vector<std::string>& Comments) {
    if (std::optional<std::string> reason = CaptionExcess(Caption.size()))
        return reason;
    TCommentCount count;
    for (const std::string& line : Comments)
        if (std::optional<std::string> reason = count.Add(line.size()))
            return reason;
    return std::nullopt;
}
