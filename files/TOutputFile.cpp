#include "TOutputFile.h"

#include "EFileReplaceError.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace {

// Terminals, pipes and /dev/null have nothing to flush: fsync says so with
// EINVAL or EROFS, which is no failure of the save.
bool SyncedOrCannotBe(int Descriptor) {
    return ::fsync(Descriptor) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace

TOutputFile::TOutputFile(int Descriptor, std::string FullPath)
    : FDescriptor(Descriptor), FFullPath(std::move(FullPath)) {}

TOutputFile::~TOutputFile() {
    if (FDescriptor >= 0)
        ::close(FDescriptor);
}

// A write that takes no byte would repeat for ever; the system has no better
// name for it than an input/output error.
void TOutputFile::Write(std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t written = ::write(FDescriptor, Bytes.data(), Bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw EFileReplaceError(FFullPath, errno);
        if (written == 0)
            throw EFileReplaceError(FFullPath, EIO);
        Bytes.remove_prefix(std::size_t(written));
    }
}

// The descriptor is gone after close even when it fails, so it is forgotten
// before the result is looked at.
void TOutputFile::Close() {
    if (!SyncedOrCannotBe(FDescriptor))
        throw EFileReplaceError(FFullPath, errno);
    const int descriptor = std::exchange(FDescriptor, -1);
    if (::close(descriptor) != 0)
        throw EFileReplaceError(FFullPath, errno);
}
