#pragma once

#include <cstddef>
#include <string>

class TMatrixManager;

// Model files: one model's text (see ModelText.h) in a file of its own.

// Reads the file into Model. A file that cannot be read (missing, a folder,
// no regular file, unreadable) raises EFileOpenError "Cannot open file "%s".
// %s" with the full path and the system's reason; the text's own errors are
// those of ReadModelText.
void LoadModelFile(TMatrixManager& Model, const std::string& FileName);

// Writes Model's text into the file. The text goes into a new file in the same
// folder, which replaces the old file only once it is completely written and
// flushed, so a failure leaves the old file as it was. Any failure raises
// EFileCreateError "Cannot create file "%s". %s" with the full path and the
// system's reason. A read-only file is not replaced; a symbolic link is
// followed and the file it names is replaced, keeping its permissions.
void SaveModelFile(const TMatrixManager& Model, const std::string& FileName);

// The same two rules for a file's whole text, for the pattern files. Reading
// refuses a file of more than MaxBytes with EFileOpenError and the reason
// "File too large", and never holds more than MaxBytes of it.
std::string LoadTextFile(const std::string& FileName, std::size_t MaxBytes);
void SaveTextFile(const std::string& Text, const std::string& FileName);
