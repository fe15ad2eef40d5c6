#pragma once

#include <memory>
#include <string>

class TMatrixManager;

// Pattern files of other Life programs, chosen by extension: ".cells" (any
// letter case) is plaintext, every other name RLE. Called by the window's
// File > Open and Save and by the command-line tool, which check the
// extension with PatternFormatOfFileName first.

// Reads the file as a new model (see ModelOfPattern), whose grid is its first
// state. A pattern without a name is captioned after the file name, without
// folder and extension. The file is read by the rules of LoadModelFile; one of
// more than EngineLimits::MaxPatternFileBytes raises EFileOpenError. The
// pattern's own errors are EPatternError and EPatternTooLargeError.
std::unique_ptr<TMatrixManager> OpenPatternFile(const std::string& FileName);

// Writes Model in the file's format (RleTextOf, PlaintextOf), replacing the
// file as SaveModelFile does. A model that the format cannot hold raises
// EPatternWriteError and leaves the file untouched.
void SavePatternFile(const TMatrixManager& Model, const std::string& FileName);
