#pragma once

#include "TPattern.h"

#include <string>
#include <string_view>

class TMatrixManager;

// The plaintext pattern format (".cells"): "!" comment lines, then one line
// per row of cells, "." Empty and "O" Active. It names no rule: every
// plaintext pattern is a Game of Life pattern.
//
// Reading: "!Name: ..." gives the caption, every other "!" line a comment
// line (its text after the "!"); "*" is taken for "O" too, and blanks at a
// line's end are ignored. An empty line is a row of Empty cells. The
// pattern's size is that of its rows: as many columns as the longest row.
// Every error raises EPatternError "Line %d: ..." or EPatternTooLargeError,
// checked before anything is stored.
TPattern ReadPlaintextPattern(std::string_view Text);

// Writing: "!Name: " and the caption (if any), "!" and each comment line,
// then the rows of the box of the live cells, as other Life programs write
// them: plaintext has no grid size, and a file opens in a grid three times
// its pattern, so empty rows and columns around the box would grow the grid
// on every round trip (RLE keeps the grid's size). Lines end with LF. A grid with walls raises EPatternWriteError
// (plaintext has no wall state; RLE keeps walls), and so does an Evolution
// model.
std::string PlaintextOf(const TMatrixManager& Model);
