#pragma once

#include <memory>
#include <string>

class TMatrixManager;

// Pattern files of other Life programs, in the format that the file name's
// extension gives (PatternFormats.h), gzip-compressed when the name ends in
// ".gz" ("glider.rle.gz"). Called by the window's File > Open and Save and by
// the command-line tool, which check the name with PatternFormatOfFileName
// first; any other name raises EStorageError "Unknown file type".

// Reads the file as a new model (see ModelOfPattern), whose grid is its first
// state. A pattern without a name is captioned after the file name, without
// folder and extensions. The file is read by the rules of LoadTextFile (or
// LoadGzipTextFile): one of more than EngineLimits::MaxPatternFileBytes,
// before or after inflating, raises EFileOpenError. The pattern's own errors
// are EPatternError and EPatternTooLargeError.
std::unique_ptr<TMatrixManager> OpenPatternFile(const std::string& FileName);

// Writes Model in the file's format, compressed for a ".gz" name, replacing
// the file as SaveModelFile does. A format that the program does not write,
// or a model that the format cannot hold, raises EPatternWriteError and
// leaves the file untouched; so does a model or text past the bounds of the
// readers, with EFileCreateError as SaveModelFile raises it.
void SavePatternFile(const TMatrixManager& Model, const std::string& FileName);

// "Unknown file type": a file name that names neither a kind of model nor a
// pattern format.
[[noreturn]] void RaiseUnknownFileType();
