#pragma once

#include <string>
#include <string_view>

// Writes Contents to FileName through a new file in the same folder that is
// renamed over FileName only once everything is written and flushed, so an
// existing file is never damaged by a failed save and no half-written file is
// left behind. Raises EGIFCreateError "Cannot create file "%s". %s" with the
// full path and the system's reason.
void ReplaceFileContents(const std::string& FileName, std::string_view Contents);
