#pragma once

#include "TCliOptions.h"

#include <iosfwd>

// Carries out a parsed command line of tesserine-cli: reads the model, makes
// the moves, prints the statistics lines to Output and saves the result.
// Storage errors (EStorageError) are passed on to the caller.
void RunCli(const TCliOptions& Options, std::ostream& Output);
