#pragma once

#include <string>

// Compares written bytes with a golden file of tests/storage/golden/. The
// golden files are written by hand from the formats' rules. After a
// deliberate change of a format, run the tests once with
// TESSERINE_UPDATE_GOLDEN=1 to rewrite them, and review the difference.
void ExpectGolden(const std::string& Actual, const std::string& Name);
