#pragma once

#include <filesystem>
#include <string>

// Where a save writes and how. A regular file, or a name where none exists
// yet, is replaced through a new file in its folder; a symbolic link is
// followed to the file at the end of its chain, which is replaced while the
// links stay. A character device or a pipe is written directly, as a shell
// redirection would, since replacing it would destroy it. A name of one of
// the process's open descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N) is written through that descriptor, whatever it is open
// on: a file the shell opened for appending keeps what it holds.
struct TSaveTarget {
    std::filesystem::path Path;
    bool WrittenDirectly = false;
    // A regular file is there, whose owner and permissions the new file keeps.
    bool Exists = false;
    // The open descriptor the name names, or -1.
    int Descriptor = -1;
};

// Raises EFileReplaceError for FullPath, the full form of FileName, when the
// save must not go ahead: no name, a dangling link or a loop of links, a
// folder or another kind of special file, a file the user may not write or
// one in a folder that does not let it be replaced, or a name of a
// descriptor that is not open for writing.
TSaveTarget ResolveSaveTarget(const std::string& FileName, const std::string& FullPath);
