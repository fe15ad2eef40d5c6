#pragma once

#include "TCellShape.h"

#include <string>

// The extended Wechsler code of a shape, as apgcodes carry it after their
// prefix: the rows in strips of five, each column of a strip one character
// ('0' to '9', 'a' to 'v': the cells as bits, the strip's top row lowest),
// runs of empty columns shortened ("w" for two, "x" for three, "y" and one
// character for four to 39), the empty columns at a strip's end left out,
// and the strips joined by "z".
std::string WechslerCode(const TCellShape& Shape);

// Whether Code comes before Other in the order that picks an object's code
// among its phases and orientations: the shorter first, then the smaller in
// ASCII.
bool CodeComesFirst(const std::string& Code, const std::string& Other);
