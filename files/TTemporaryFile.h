#pragma once

#include "TOutputFile.h"

#include <filesystem>
#include <optional>
#include <string>

// The new file of a save, written in full before it replaces the old one: an
// empty file of a short unused name (".tsv-" and six letters or digits) in
// the folder of the file it will replace, so that the name fits however long
// the old file's name is and the rename stays within one file system. Unless
// moved into place, it is removed when destroyed. From just before it is
// created until it is moved or removed, its path is also kept where the
// handlers of RemoveTemporaryFileOnSignals find it; the program saves one file
// at a time, so one place is enough. Failures raise EFileReplaceError naming
// the file the user chose (FullPath).
class TTemporaryFile {
public:
    TTemporaryFile(const std::filesystem::path& Folder, const std::string& FullPath);
    ~TTemporaryFile();
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    TOutputFile& Output() { return *FOutput; }
    // Closes the output, checking that every byte reached the disk, renames
    // the file over Target and flushes the folder that records the rename.
    void MoveTo(const std::filesystem::path& Target);

private:
    std::string FPath;
    std::optional<TOutputFile> FOutput;
    bool FMoved = false;
};

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the new file of a save in
// progress, then end the process as the signal would have ended it. A signal
// that the process ignores stays ignored. The command-line tool calls it once at its start.
void RemoveTemporaryFileOnSignals();
