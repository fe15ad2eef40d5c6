#include "SaveTarget.h"

#include "EFileReplaceError.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it reports a loop.
constexpr int MaximumLinks = 40;

const char* const DanglingLink = "Dangling symbolic link";
const char* const UnwritableKind = "Not a regular file, a character device or a pipe";
const char* const UnsafeFolder = "The folder does not allow the file to be replaced safely";

// The names under which the system shows the process's own descriptors.
constexpr std::string_view DescriptorFolders[] = {"/dev/fd/", "/proc/self/fd/"};

std::optional<int> DescriptorNumber(std::string_view Digits) {
    int number = 0;
    const auto [end, error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), number);
    if (Digits.empty() || error != std::errc() || end != Digits.data() + Digits.size())
        return std::nullopt;
    return number;
}

std::optional<int> NamedDescriptor(std::string_view FullPath) {
    if (FullPath == "/dev/stdout")
        return STDOUT_FILENO;
    if (FullPath == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : DescriptorFolders)
        if (FullPath.starts_with(folder))
            return DescriptorNumber(FullPath.substr(folder.size()));
    return std::nullopt;
}

TSaveTarget OpenDescriptor(int Descriptor, const std::string& FullPath) {
    const int flags = ::fcntl(Descriptor, F_GETFL);
    if (flags < 0)
        throw EFileReplaceError(FullPath, errno);
    if ((flags & O_ACCMODE) == O_RDONLY)
        throw EFileReplaceError(FullPath, EBADF);
    return {FullPath, true, false, Descriptor};
}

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

// The new file is made in the file's folder and renamed over it, so a folder
// the user may not write refuses even a file the user may write: writing the
// file in place would lose it to a failure halfway.
TSaveTarget ExistingRegularFile(const std::string& FileName, const std::string& FullPath) {
    const std::filesystem::path target = FinalTarget(FileName, FullPath);
    if (::access(target.c_str(), W_OK) != 0)
        throw EFileReplaceError(FullPath, errno);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw EFileReplaceError(FullPath, UnsafeFolder);
    return {target, false, true};
}

} // namespace

// A name of an open descriptor is taken as such before the kernel follows
// it: /proc/self/fd/1 leads to the file the descriptor is open on, which a
// replacement would destroy with everything written there before. The
// kernel follows the links to tell what kind of file is there; a device or
// a pipe is then opened through the same name, which also works for the
// kernel's own links such as /dev/stdout whose text names no real path.
TSaveTarget ResolveSaveTarget(const std::string& FileName, const std::string& FullPath) {
    if (FileName.empty())
        throw EFileReplaceError(FullPath, ENOENT);
    if (const std::optional<int> descriptor = NamedDescriptor(FullPath))
        return OpenDescriptor(*descriptor, FullPath);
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
