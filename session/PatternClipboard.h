#pragma once

#include "TPattern.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class TMatrixManager;

// Patterns on the clipboard, as other Life programs copy and paste them: the
// window's Edit > Copy Pattern and Paste Pattern. The clipboard itself is the
// window's; these turn a model into its text and a text into a new model.

// The grid of Model as RLE text (RleTextOf). An Evolution model raises
// EPatternWriteError, whose text the user sees.
std::string PatternClipboardText(const TMatrixManager& Model);

// Raises EStorageError "The clipboard text is too large (the limit is N
// bytes)." when a pasted text of Bytes bytes is longer than a file may be,
// before any of it is read. The window checks the clipboard's text so before
// it converts it.
void CheckPastedTextSize(std::size_t Bytes);

// The pattern in Text, read in the format that it looks like
// (PatternFormatOfText: RLE, plaintext, Life 1.05 or 1.06, macrocell or
// MCell); raises as CheckPastedTextSize and ModelOfPatternText do.
TPattern PatternOfText(std::string_view Text);

// A new model of the pattern in Text (ModelOfPattern), read as PatternOfText
// reads it. Text without any character other than blanks raises
// EStorageError "The clipboard holds no pattern."; a text that does not
// follow its format raises the reader's EPatternError.
std::unique_ptr<TMatrixManager> ModelOfPatternText(std::string_view Text);
