#pragma once

#include "TCliOptions.h"

#include <iosfwd>

// Carries out a parsed command line of tesserine-cli: reads the model, makes
// the moves, prints the statistics lines to Output, saves the result and
// writes the GIF files as the window records and saves them. Storage errors
// (EStorageError), GIF errors (GIFException, EGIFCreateError) and an Output
// that cannot be written (EOutputError, raised at the first line that fails)
// are passed on to the caller.
void RunCli(const TCliOptions& Options, std::ostream& Output);
