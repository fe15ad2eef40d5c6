#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

// A file that could not be written: "Cannot create file "%s". %s" with the
// full path and the reason, the system's text for an error number or a text
// of our own. Each library that saves through ReplaceFile raises its own error
// class from the two parts.
class EFileReplaceError : public std::runtime_error {
public:
    EFileReplaceError(const std::string& FullPath, const std::string& Reason)
        : std::runtime_error("Cannot create file \"" + FullPath + "\". " + Reason),
          FFullPath(FullPath), FReason(Reason) {}
    EFileReplaceError(const std::string& FullPath, int ErrorNumber)
        : EFileReplaceError(FullPath, std::generic_category().message(ErrorNumber)) {}

    const std::string& FullPath() const { return FFullPath; }
    const std::string& Reason() const { return FReason; }

private:
    std::string FFullPath;
    std::string FReason;
};
