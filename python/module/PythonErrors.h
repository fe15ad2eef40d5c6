#pragma once

// The program's errors as Python's: what a file or the system refused (model
// and pattern files, saves, GIF files) as OSError, a value the program
// refuses (a size, a rule, a topology, a picture too large, a region off the
// grid) as ValueError, each with the program's message; the error Python
// itself set (KeyboardInterrupt) as it stands.
void RegisterErrors();
