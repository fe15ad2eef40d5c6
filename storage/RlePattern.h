#pragma once

#include "TPattern.h"

#include <string>
#include <string_view>

class TMatrixManager;

// The RLE pattern format that Life programs share: "#" lines (name, comments,
// author), a header "x = <columns>, y = <rows>, rule = <rule>", then runs of
// cells, each an optional count and a state, with "$" ending a row and "!"
// ending the pattern.
//
// Reading: "#N" gives the caption, "#C" and "#c" comment lines, "#O" a comment
// line "Author: ...", "#r" the rule as the header's rule field does; "#CXRLE"
// lines (a position and a generation) and other "#" lines are ignored. The header is optional (the
// size then comes from the cells). States are "b" or "." Empty, "o" or "A"
// Active and "B" a wall; blanks and line ends may stand anywhere between runs;
// a missing "!" ends the pattern at the end of the text, and whatever follows
// "!" is ignored. The rule must be one of PatternRule.h. Every error raises
// EPatternError "Line %d: ..." or EPatternTooLargeError; a size or count is
// checked against the grid limits before anything is stored, so no input can
// claim memory out of proportion to the largest grid.
TPattern ReadRlePattern(std::string_view Text);

// Writing: "#N" with the caption (if any), one "#C" line per comment line, the
// header "x = <columns>, y = <rows>, rule = <rule>:P<columns>,<rows>" (the whole
// grid, bounded, so that it reopens as the same grid here and in other Life
// programs; ":T" instead of ":P" for a torus), then the grid's rows. A grid without walls uses the
// two states "b" and "o" that every Life program reads; a grid with walls uses "." "A" "B" and adds
// the comment line RleWallNote, which reading drops again. Runs carry counts, empty cells at a
// row's end are left out, and row ends in a row share one count. Pattern lines hold at most 70
// characters; comment lines are written whole, since splitting them would change the comments.
// Lines end with LF. An Evolution model raises EPatternWriteError: its colonies have no RLE form.
std::string RleTextOf(const TMatrixManager& Model);
// The same with the rule alone in the header (PlainPatternRuleOf): a part of
// a grid, copied to be pasted anywhere, where a bounded-grid suffix would
// make other programs run it in a box of its own size.
std::string PlainRleTextOf(const TMatrixManager& Model);

// Whether Text reads as RLE rather than plaintext: a header line "x = ..."
// or a line of runs ending in "!" (plaintext's "!" lines are comments, so a
// line beginning with "!" does not count).
bool LooksLikeRle(std::string_view Text);

inline constexpr std::string_view RleWallNote =
    "State A is an Active cell, state B a wall, which never changes.";
