#include "SaveTarget.h"

#include "EFileReplaceError.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it reports a loop.
constexpr int MaximumLinks = 40;

const char* const DanglingLink = "Dangling symbolic link";
const char* const UnwritableKind = "Not a regular file, a character device or a pipe";

bool IsSymbolicLink(const std::filesystem::path& Path) {
    struct stat status {};
    return ::lstat(Path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

TSaveTarget NewFileOrDanglingLink(const std::string& FileName, const std::string& FullPath) {
    if (IsSymbolicLink(FileName))
        throw EFileReplaceError(FullPath, DanglingLink);
    return {FileName, false, false};
}

std::filesystem::path LinkTarget(const std::filesystem::path& Link, const std::string& FullPath) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(Link, error);
    if (error)
        throw EFileReplaceError(FullPath, error.value());
    return target;
}

// The file at the end of a chain of links, each relative link taken from the
// folder of the link that holds it. The kernel has already found a regular
// file there; only a link changed meanwhile, or one of the kernel's own links
// to a deleted file, can make the chain end nowhere.
std::filesystem::path FinalTarget(const std::string& FileName, const std::string& FullPath) {
    std::filesystem::path path = FileName;
    for (int links = 0; links <= MaximumLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            throw EFileReplaceError(FullPath, DanglingLink);
        if (!S_ISLNK(status.st_mode))
            return path;
        path = path.parent_path() / LinkTarget(path, FullPath);
    }
    throw EFileReplaceError(FullPath, ELOOP);
}

TSaveTarget ExistingRegularFile(const std::string& FileName, const std::string& FullPath) {
    const std::filesystem::path target = FinalTarget(FileName, FullPath);
    if (::access(target.c_str(), W_OK) != 0)
        throw EFileReplaceError(FullPath, errno);
    return {target, false, true};
}

} // namespace

// The kernel follows the links to tell what kind of file is there; a device or
// a pipe is then opened through the same name, which also works for the
// kernel's own links such as /dev/stdout whose text names no real path.
TSaveTarget ResolveSaveTarget(const std::string& FileName, const std::string& FullPath) {
    if (FileName.empty())
        throw EFileReplaceError(FullPath, ENOENT);
    struct stat status {};
    if (::stat(FileName.c_str(), &status) != 0) {
        if (errno != ENOENT)
            throw EFileReplaceError(FullPath, errno);
        return NewFileOrDanglingLink(FileName, FullPath);
    }
    if (S_ISREG(status.st_mode))
        return ExistingRegularFile(FileName, FullPath);
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))
        return {FileName, true, false};
    if (S_ISDIR(status.st_mode))
        throw EFileReplaceError(FullPath, EISDIR);
    throw EFileReplaceError(FullPath, UnwritableKind);
}
