#include "FileReplacement.h"

#include "EGIFCreateError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::string FullPath(const std::string& FileName) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(FileName, error);
    return error ? FileName : path.lexically_normal().string();
}

[[noreturn]] void RaiseCreateError(const std::string& FullName, int ErrorNumber) {
    throw EGIFCreateError("Cannot create file \"" + FullName + "\". " + std::strerror(ErrorNumber));
}

// A name in the target's folder that no other save uses at the same time.
std::string TemporaryName(const std::string& FullName, int Attempt) {
    const std::filesystem::path path(FullName);
    const std::string name = "." + path.filename().string() + ".saving-" +
                             std::to_string(getpid()) + "-" + std::to_string(Attempt);
    return (path.parent_path() / name).string();
}

int CreateTemporaryFile(const std::string& FullName, std::string& TemporaryPath) {
    for (int attempt = 0;; ++attempt) {
        TemporaryPath = TemporaryName(FullName, attempt);
        const int file = open(TemporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
}

bool WriteAll(int File, std::string_view Contents) {
    while (!Contents.empty()) {
        const ssize_t written = write(File, Contents.data(), Contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        Contents.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

void ReplaceFileContents(const std::string& FileName, std::string_view Contents) {
    const std::string fullName = FullPath(FileName);
    if (FileName.empty())
        RaiseCreateError(fullName, ENOENT);
    std::string temporaryPath;
    const int file = CreateTemporaryFile(fullName, temporaryPath);
    if (file < 0)
        RaiseCreateError(fullName, errno);
    bool written = WriteAll(file, Contents) && fsync(file) == 0;
    int errorNumber = errno;
    if (close(file) != 0 && written) {
        written = false;
        errorNumber = errno;
    }
    if (written && std::rename(temporaryPath.c_str(), fullName.c_str()) == 0)
        return;
    if (written)
        errorNumber = errno;
    unlink(temporaryPath.c_str());
    RaiseCreateError(fullName, errorNumber);
}
