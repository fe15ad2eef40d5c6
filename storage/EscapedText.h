#pragma once

#include <string>
#include <string_view>

// A text from a file as an error message shows it. A terminal takes control
// characters as commands (moving the cursor, clearing the screen, renaming
// its window) and a NUL ends a message early, so every byte that is not
// plain text is written as "\x" and two lower-case hex digits: the controls
// below U+0020, DEL, the controls U+0080 to U+009F, and the bytes of no
// valid UTF-8 sequence, which the program reads as the characters 128 to 255.
// Any other text is unchanged.
std::string EscapedText(std::string_view Text);
