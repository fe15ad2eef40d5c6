#pragma once

#include "PatternIdentity.h"

#include <string>

// The identity as one JSON object on one line, with the keys result, period,
// dx, dy, speed, from_move, population (min, max, mean), box (width,
// height), mod (null where unknown), heat and apgcode (empty when none): what
// the command-line tool prints and the Python module reads into a dict.
std::string IdentityJson(const TIdentity& Identity);
