#include "FileReplacement.h"

#include "EFileReplaceError.h"
#include "SaveTarget.h"
#include "TOutputFile.h"
#include "TTemporaryFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FullPathOf(const std::string& FileName) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(FileName, error);
    return error ? FileName : path.lexically_normal().string();
}

// The owner comes first: changing it can clear the set-user-ID and
// set-group-ID bits that the permissions then put back. Only the superuser may
// give a file away, so for everyone else the new file stays their own.
void KeepOwnerAndPermissions(const std::filesystem::path& Target, const TOutputFile& File) {
    struct stat status {};
    if (::stat(Target.c_str(), &status) != 0)
        throw EFileReplaceError(File.FullPath(), errno);
    if (::fchown(File.Descriptor(), status.st_uid, status.st_gid) != 0 && errno != EPERM)
        throw EFileReplaceError(File.FullPath(), errno);
    if (::fchmod(File.Descriptor(), status.st_mode & 07777) != 0)
        throw EFileReplaceError(File.FullPath(), errno);
}

void ReplaceRegularFile(const TSaveTarget& Target, const std::string& FullPath,
                        const TWriteContents& WriteContents) {
    TTemporaryFile temporary(Target.Path.parent_path(), FullPath);
    if (Target.Exists)
        KeepOwnerAndPermissions(Target.Path, temporary.Output());
    WriteContents(temporary.Output());
    temporary.MoveTo(Target.Path);
}

// Without O_CREAT nothing new can appear should the device or pipe vanish in
// the meantime; O_NOCTTY keeps a terminal from becoming the process's own.
void WriteDirectly(const TSaveTarget& Target, const std::string& FullPath,
                   const TWriteContents& WriteContents) {
    const int descriptor = ::open(Target.Path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw EFileReplaceError(FullPath, errno);
    TOutputFile file(descriptor, FullPath);
    WriteContents(file);
    file.Close();
}

// A copy of the descriptor shares its position and its append mode, and
// closing the copy leaves the descriptor itself open.
void WriteThroughDescriptor(const TSaveTarget& Target, const std::string& FullPath,
                            const TWriteContents& WriteContents) {
    const int descriptor = ::fcntl(Target.Descriptor, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        throw EFileReplaceError(FullPath, errno);
    TOutputFile file(descriptor, FullPath);
    WriteContents(file);
    file.Close();
}

} // namespace

void ReplaceFile(const std::string& FileName, const TWriteContents& WriteContents) {
    const std::string fullPath = FullPathOf(FileName);
    const TSaveTarget target = ResolveSaveTarget(FileName, fullPath);
    if (target.Descriptor >= 0)
        WriteThroughDescriptor(target, fullPath, WriteContents);
    else if (target.WrittenDirectly)
        WriteDirectly(target, fullPath, WriteContents);
    else
        ReplaceRegularFile(target, fullPath, WriteContents);
}

void ReplaceFile(const std::string& FileName, std::string_view Contents) {
    ReplaceFile(FileName, [Contents](TOutputFile& File) { File.Write(Contents); });
}
