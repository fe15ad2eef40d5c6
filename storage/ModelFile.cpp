#include "ModelFile.h"

#include "CommentLimits.h"
#include "EFileReplaceError.h"
#include "EStorageError.h"
#include "EngineLimits.h"
#include "FileReplacement.h"
#include "GzipText.h"
#include "ModelText.h"
#include "TMatrixManager.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The part of a text file read at a time: large enough that a big file takes
// few system calls, small enough to be nothing beside the text.
constexpr std::size_t ReadPartBytes = std::size_t(64) << 10;

std::string FullPathOf(const std::string& FileName) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(FileName, error);
    return error ? FileName : path.lexically_normal().string();
}

std::string SystemReason(int ErrorNumber) {
    return std::generic_category().message(ErrorNumber);
}

// Closes a file descriptor when the operation that opened it ends, also when
// it fails.
class TFileHandle {
public:
    explicit TFileHandle(int Descriptor) : FDescriptor(Descriptor) {}
    ~TFileHandle() {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    int Descriptor() const { return FDescriptor; }
    // Closes now and tells whether the close succeeded (it can report a
    // failed write).
    bool Close() {
        const int descriptor = FDescriptor;
        FDescriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int FDescriptor;
};

[[noreturn]] void RaiseOpenError(const std::string& FileName, int ErrorNumber) {
    throw EFileOpenError(FullPathOf(FileName), SystemReason(ErrorNumber));
}

// Only regular files are read: a device or a pipe could deliver text without
// end. The file is opened without blocking so that a pipe cannot hang here.
// Gives the file's size.
std::size_t CheckRegularFile(const std::string& FileName, const TFileHandle& Handle) {
    if (Handle.Descriptor() < 0)
        RaiseOpenError(FileName, errno);
    struct stat status {};
    if (::fstat(Handle.Descriptor(), &status) != 0)
        RaiseOpenError(FileName, errno);
    if (S_ISDIR(status.st_mode))
        RaiseOpenError(FileName, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw EFileOpenError(FullPathOf(FileName), "Not a regular file");
    return std::size_t(status.st_size);
}

// The next bytes of an open file; 0 at its end.
std::size_t ReadSome(const TFileHandle& Handle, const std::string& FileName, char* Buffer,
                     std::size_t Capacity) {
    for (;;) {
        const ssize_t count = ::read(Handle.Descriptor(), Buffer, Capacity);
        if (count >= 0)
            return std::size_t(count);
        if (errno != EINTR)
            RaiseOpenError(FileName, errno);
    }
}

} // namespace

// The file is read in parts as the reader goes, up to its end, which may lie
// past the size it had when it was opened; the size limit holds for a file
// that grows while it is read, too.
void LoadModelFile(TMatrixManager& Model, const std::string& FileName) {
    const TFileHandle handle(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const std::size_t size = CheckRegularFile(FileName, handle);
    if (size > EngineLimits::MaxModelFileBytes)
        RaiseOpenError(FileName, EFBIG);
    std::size_t bytesRead = 0;
    ReadModelText(
        [&handle, &FileName, &bytesRead](char* Buffer, std::size_t Capacity) {
            const std::size_t count = ReadSome(handle, FileName, Buffer, Capacity);
            bytesRead += count;
            if (bytesRead > EngineLimits::MaxModelFileBytes)
                RaiseOpenError(FileName, EFBIG);
            return count;
        },
        size, Model);
}

void SaveModelFile(const TMatrixManager& Model, const std::string& FileName) {
    CheckSavedComments(Model, FileName);
    const std::string text = ModelTextOf(Model);
    CheckSavedLength(text.size(), FileName, EngineLimits::MaxModelFileBytes);
    SaveTextFile(text, FileName);
}

void CheckSavedComments(const TMatrixManager& Model, const std::string& FileName) {
    if (const std::optional<std::string> excess = CommentExcess(Model.Caption(), Model.Comments()))
        throw EFileCreateError(FullPathOf(FileName), *excess);
}

// The file is read in parts up to its end, which may lie past the size it
// had when it was opened; no more than MaxBytes are ever held.
std::string LoadTextFile(const std::string& FileName, std::size_t MaxBytes) {
    const TFileHandle handle(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const std::size_t size = CheckRegularFile(FileName, handle);
    if (size > MaxBytes)
        RaiseOpenError(FileName, EFBIG);
    std::string text;
    text.reserve(size);
    std::string part(ReadPartBytes, '\0');
    while (const std::size_t count = ReadSome(handle, FileName, part.data(), part.size())) {
        if (text.size() + count > MaxBytes)
            RaiseOpenError(FileName, EFBIG);
        text.append(part, 0, count);
    }
    return text;
}

std::string LoadGzipTextFile(const std::string& FileName, std::size_t MaxBytes) {
    const std::string compressed = LoadTextFile(FileName, MaxBytes);
    std::string text;
    switch (InflateGzip(compressed, MaxBytes, text)) {
    case TInflateResult::Done:
        return text;
    case TInflateResult::TooLarge:
        RaiseOpenError(FileName, EFBIG);
    case TInflateResult::Damaged:
        break;
    }
    throw EFileOpenError(FullPathOf(FileName), "Not a gzip file, or a damaged one");
}

void CheckSavedLength(std::size_t Bytes, const std::string& FileName, std::size_t MaxBytes) {
    if (Bytes > MaxBytes)
        throw EFileCreateError(FullPathOf(FileName), SystemReason(EFBIG));
}

void SaveTextFile(const std::string& Text, const std::string& FileName) {
    try {
        ReplaceFile(FileName, Text);
    } catch (const EFileReplaceError& error) {
        throw EFileCreateError(error.FullPath(), error.Reason());
    }
}
