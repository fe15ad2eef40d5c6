#pragma once

#include <cstddef>
#include <string>

class TMatrixManager;

// Model files: one model's text (see ModelText.h) in a file of its own.

// Reads the file into Model. A file that cannot be read (missing, a folder,
// no regular file, unreadable) raises EFileOpenError "Cannot open file "%s".
// %s" with the full path and the system's reason, and so does a file of more
// than EngineLimits::MaxModelFileBytes (the reason "File too large"); the
// text's own errors are those of ReadModelText.
void LoadModelFile(TMatrixManager& Model, const std::string& FileName);

// Writes Model's text into the file by ReplaceFile (see FileReplacement.h):
// a regular file is replaced only once the new text is completely written and
// flushed, keeping its permissions, and a failure leaves it as it was; a
// symbolic link is followed, a device or a pipe is written directly. Any
// failure, and any file the routine refuses (read-only, a folder, a dangling
// link...), raises EFileCreateError "Cannot create file "%s". %s" with the
// full path and the reason. What it writes, LoadModelFile reads: a model
// whose caption or comments pass their bounds (CheckSavedComments), or whose
// text passes EngineLimits::MaxModelFileBytes ("File too large"), is refused
// in the same way before anything is written.
void SaveModelFile(const TMatrixManager& Model, const std::string& FileName);

// Raises EFileCreateError for FileName, with the reason a reader would give
// (CommentLimits.h), when Model's caption or comments pass their bounds.
void CheckSavedComments(const TMatrixManager& Model, const std::string& FileName);

// The same two rules for a file's whole text, for the pattern files. Reading
// refuses a file of more than MaxBytes with EFileOpenError and the reason
// "File too large", and never holds more than MaxBytes of it.
std::string LoadTextFile(const std::string& FileName, std::size_t MaxBytes);
// The text of a gzip-compressed file, inflated, by the rules of LoadTextFile:
// neither the file nor its text may pass MaxBytes (the same "File too
// large"), and a file that is no whole gzip stream raises EFileOpenError with
// the reason "Not a gzip file, or a damaged one".
std::string LoadGzipTextFile(const std::string& FileName, std::size_t MaxBytes);
void SaveTextFile(const std::string& Text, const std::string& FileName);
// Raises EFileCreateError for FileName with the reason "File too large" when
// a text of Bytes bytes passes MaxBytes, the bound of the file's reader.
void CheckSavedLength(std::size_t Bytes, const std::string& FileName, std::size_t MaxBytes);
