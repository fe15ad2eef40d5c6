#pragma once

#include <string>
#include <string_view>

// An open file that a save writes into: the new file beside the one being
// replaced, or a device or pipe written directly. Owns the descriptor and
// closes it when destroyed. Every failure raises EFileReplaceError naming the
// file the user chose (FullPath), not the file actually open.
class TOutputFile {
public:
    TOutputFile(int Descriptor, std::string FullPath);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    int Descriptor() const { return FDescriptor; }
    const std::string& FullPath() const { return FFullPath; }

    // Writes every byte, however many calls the system needs.
    void Write(std::string_view Bytes);
    // Flushes the contents to the disk and closes the file; a failure of
    // either means the contents may not be there.
    void Close();

private:
    int FDescriptor;
    std::string FFullPath;
};
