#include "TTemporaryFile.h"

#include "EFileReplaceError.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The path of the new file a signal handler must remove. It is written only
// while the flag is clear, so the handler never reads half a path; both live
// in static storage because a handler may touch nothing else.
char PendingPath[PATH_MAX];
std::atomic<bool> PendingPathSet{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flag");

// Six of 62 characters give 56 billion names: a name taken by another save
// is rare, and a hundred taken in a row means something else is wrong.
constexpr int NameLetters = 6;
constexpr int MaximumAttempts = 100;
constexpr std::string_view NamePrefix = ".tsv-";
constexpr std::string_view NameAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomName() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, NameAlphabet.size() - 1);
    std::string name(NamePrefix);
    for (int count = 0; count < NameLetters; ++count)
        name += NameAlphabet[letter(generator)];
    return name;
}

void RecordPendingPath(const std::string& Path) {
    PendingPathSet.store(false);
    std::memcpy(PendingPath, Path.c_str(), Path.size() + 1);
    PendingPathSet.store(true);
}

void ForgetPendingPath() {
    PendingPathSet.store(false);
}

// Opens a new file of an unused name, as mkstemp does, but with the usual
// permissions of a new file rather than mkstemp's owner-only ones.
int CreateUnusedFile(const std::filesystem::path& Folder, const std::string& FullPath,
                     std::string& Path) {
    for (int attempt = 0; attempt < MaximumAttempts; ++attempt) {
        Path = (Folder / RandomName()).string();
        if (Path.size() >= sizeof PendingPath)
            throw EFileReplaceError(FullPath, ENAMETOOLONG);
        RecordPendingPath(Path);
        const int descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            return descriptor;
        const int errorNumber = errno;
        ForgetPendingPath();
        if (errorNumber != EEXIST)
            throw EFileReplaceError(FullPath, errorNumber);
    }
    throw EFileReplaceError(FullPath, EEXIST);
}

// The default action runs once the handler returns: SA_RESETHAND restored it
// and the signal, blocked while its handler runs, is then delivered again.
extern "C" void RemovePendingFileAndEnd(int Signal) {
    if (PendingPathSet.load())
        ::unlink(PendingPath);
    ::raise(Signal);
}

// Ctrl+C, a kill, a hang-up of the terminal and the quit key all end the
// process.
constexpr int CleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// While one of the signals is handled the others wait, so a second one cannot
// start its handler on top of the first and end the process in its place.
void RemovePendingFileOn(int Signal) {
    struct sigaction previous {};
    if (::sigaction(Signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_handler = RemovePendingFileAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int other : CleanupSignals)
        sigaddset(&action.sa_mask, other);
    ::sigaction(Signal, &action, nullptr);
}

// The rename lives in the folder: until the folder reaches the disk, a crash
// can bring back the old file, or no file at all where none was before.
void SyncFolder(const std::filesystem::path& Folder, const std::string& FullPath) {
    const int descriptor =
        ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw EFileReplaceError(FullPath, errno);
    TOutputFile folder(descriptor, FullPath);
    folder.Close();
}

} // namespace

TTemporaryFile::TTemporaryFile(const std::filesystem::path& Folder, const std::string& FullPath) {
    const int descriptor = CreateUnusedFile(Folder, FullPath, FPath);
    FOutput.emplace(descriptor, FullPath);
}

TTemporaryFile::~TTemporaryFile() {
    if (!FMoved) {
        FOutput.reset();
        ::unlink(FPath.c_str());
    }
    ForgetPendingPath();
}

void TTemporaryFile::MoveTo(const std::filesystem::path& Target) {
    FOutput->Close();
    if (::rename(FPath.c_str(), Target.c_str()) != 0)
        throw EFileReplaceError(FOutput->FullPath(), errno);
    FMoved = true;
    SyncFolder(std::filesystem::path(FPath).parent_path(), FOutput->FullPath());
}

void RemoveTemporaryFileOnSignals() {
    for (const int signal : CleanupSignals)
        RemovePendingFileOn(signal);
}
