#pragma once

#include <string>
#include <string_view>

// Small pieces that the RLE and the plaintext reader share.

// Text in quotes for an error message; a long text is cut, so that a hostile
// line of megabytes never becomes a message of megabytes, and escaped
// (EscapedText.h), so that its bytes never reach a terminal as commands.
std::string QuotedExcerpt(std::string_view Text);

// "Unexpected character "x"" for a printable character, "Unexpected byte
// 0xC3" for any other, so that a message never carries a control character
// or a piece of a UTF-8 sequence.
std::string UnexpectedCharacterReason(char Character);

// Text without the blanks and tabs around it.
std::string_view Trimmed(std::string_view Text);

// The text of a comment line after its tag ("#C", "!"), without the one blank
// that writers put between them; further blanks belong to the comment.
std::string_view CommentAfterTag(std::string_view Line, std::size_t TagLength);
