#pragma once

#include <stdexcept>
#include <string>

// Errors of the model files, the model text format and the model lists. Each
// carries the exact text that the user sees; the window shows it in an error
// box and the command-line tool prints it, both catching this base class.
class EStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot open file "%s". %s": a model file that cannot be read.
class EFileOpenError : public EStorageError {
public:
    EFileOpenError(const std::string& FullPath, const std::string& Reason)
        : EStorageError("Cannot open file \"" + FullPath + "\". " + Reason) {}
};

// "Cannot create file "%s". %s": a model file that cannot be written.
class EFileCreateError : public EStorageError {
public:
    EFileCreateError(const std::string& FullPath, const std::string& Reason)
        : EStorageError("Cannot create file \"" + FullPath + "\". " + Reason) {}
};

// "%s on line %d": a model text that does not follow the grammar. Raised
// before anything is applied to the model.
class EParserError : public EStorageError {
public:
    EParserError(const std::string& Reason, int Line)
        : EStorageError(Reason + " on line " + std::to_string(Line)) {}
};

// "Error reading %s%s%s: %s": a property line that cannot be applied to the
// model. The lines before it stay applied.
class EReadError : public EStorageError {
public:
    EReadError(const std::string& ModelName, const std::string& Path, const std::string& Reason)
        : EStorageError("Error reading " + ModelName + "." + Path + ": " + Reason) {}
};
