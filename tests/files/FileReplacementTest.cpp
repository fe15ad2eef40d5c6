#include "FileReplacement.h"
#include "EFileReplaceError.h"
#include "FolderSnapshot.h"
#include "TOutputFile.h"
#include "TOutputFileBuffer.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string NewContents = "the new contents\n";

std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const EFileReplaceError& error) {
        return error.what();
    }
    return "no error";
}

std::string CreateMessage(const fs::path& Path, const std::string& Reason) {
    return "Cannot create file \"" + Path.string() + "\". " + Reason;
}

// What a program sees with no umask of its own: permissions of a new file.
fs::perms NewFilePermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return fs::perms(0666 & ~mask);
}

void BindSocket(const fs::path& Path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, Path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor);
}

// Each case prepares the folder and names the file to save to (relative to
// the folder) and the file that must then hold the new contents.
struct TReplaceCase {
    const char* Name;
    std::function<void(const TTemporaryFolder&)> Prepare;
    const char* SavedName;
    const char* WrittenName;
};

void PrintTo(const TReplaceCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class FileReplacementWrites : public testing::TestWithParam<TReplaceCase> {
protected:
    TTemporaryFolder FFolder;
};

TEST_P(FileReplacementWrites, TheFileAtTheEndOfAnyLinksAndNothingElse) {
    GetParam().Prepare(FFolder);
    TFolderSnapshot expected = SnapshotOf(FFolder.Path());
    expected[GetParam().WrittenName] = "file: " + NewContents;
    ReplaceFile((FFolder.Path() / GetParam().SavedName).string(), NewContents);
    EXPECT_EQ(SnapshotOf(FFolder.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileReplacementWrites,
    testing::Values(
        TReplaceCase{"NewFile", [](const TTemporaryFolder&) {}, "new.txt", "new.txt"},
        TReplaceCase{"ExistingFile",
                     [](const TTemporaryFolder& Folder) { Folder.WriteFile("old.txt", "old"); },
                     "old.txt", "old.txt"},
        TReplaceCase{"AbsoluteLink",
                     [](const TTemporaryFolder& Folder) {
                         fs::create_symlink(Folder.WriteFile("target.txt", "old"),
                                            Folder.Path() / "link.txt");
                     },
                     "link.txt", "target.txt"},
        TReplaceCase{"RelativeLinkIntoAnotherFolder",
                     [](const TTemporaryFolder& Folder) {
                         Folder.WriteFile("b/target.txt", "old");
                         fs::create_directory(Folder.Path() / "a");
                         fs::create_symlink("../b/target.txt", Folder.Path() / "a/link.txt");
                     },
                     "a/link.txt", "b/target.txt"},
        TReplaceCase{"ChainOfRelativeLinks",
                     [](const TTemporaryFolder& Folder) {
                         Folder.WriteFile("target.txt", "decoy");
                         Folder.WriteFile("sub/target.txt", "old");
                         fs::create_symlink("target.txt", Folder.Path() / "sub/second");
                         fs::create_symlink("sub/second", Folder.Path() / "first");
                     },
                     "first", "sub/target.txt"},
        TReplaceCase{
            "NameOf250Characters", [](const TTemporaryFolder&) {},
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaa",
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaa"}),
    [](const testing::TestParamInfo<TReplaceCase>& Info) { return Info.param.Name; });

// Each case prepares the folder and names the file to save to; the save must
// fail with the reason and leave the folder exactly as it was.
struct TRefusalCase {
    const char* Name;
    std::function<void(const TTemporaryFolder&)> Prepare;
    const char* SavedName;
    const char* Reason;
};

void PrintTo(const TRefusalCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class FileReplacementRefuses : public testing::TestWithParam<TRefusalCase> {
protected:
    TTemporaryFolder FFolder;
};

TEST_P(FileReplacementRefuses, AndLeavesTheFolderAsItWas) {
    GetParam().Prepare(FFolder);
    const TFolderSnapshot before = SnapshotOf(FFolder.Path());
    const fs::path saved = FFolder.Path() / GetParam().SavedName;
    EXPECT_EQ(MessageOf([&] { ReplaceFile(saved.string(), NewContents); }),
              CreateMessage(saved, GetParam().Reason));
    EXPECT_EQ(SnapshotOf(FFolder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileReplacementRefuses,
    testing::Values(TRefusalCase{"DanglingLink",
                                 [](const TTemporaryFolder& Folder) {
                                     fs::create_symlink("missing.txt", Folder.Path() / "link.txt");
                                 },
                                 "link.txt", "Dangling symbolic link"},
                    TRefusalCase{"ChainEndingNowhere",
                                 [](const TTemporaryFolder& Folder) {
                                     fs::create_symlink("second", Folder.Path() / "first");
                                     fs::create_symlink("missing/file.txt",
                                                        Folder.Path() / "second");
                                 },
                                 "first", "Dangling symbolic link"},
                    TRefusalCase{"LoopOfLinks",
                                 [](const TTemporaryFolder& Folder) {
                                     fs::create_symlink("b", Folder.Path() / "a");
                                     fs::create_symlink("a", Folder.Path() / "b");
                                 },
                                 "a", "Too many levels of symbolic links"},
                    TRefusalCase{"Folder",
                                 [](const TTemporaryFolder& Folder) {
                                     fs::create_directory(Folder.Path() / "folder");
                                 },
                                 "folder", "Is a directory"},
                    TRefusalCase{"LinkToAFolder",
                                 [](const TTemporaryFolder& Folder) {
                                     fs::create_directory(Folder.Path() / "folder");
                                     fs::create_symlink("folder", Folder.Path() / "link");
                                 },
                                 "link", "Is a directory"},
                    TRefusalCase{"Socket",
                                 [](const TTemporaryFolder& Folder) {
                                     BindSocket(Folder.Path() / "socket");
                                 },
                                 "socket", "Not a regular file, a character device or a pipe"},
                    TRefusalCase{"MissingFolder", [](const TTemporaryFolder&) {},
                                 "missing/file.txt", "No such file or directory"}),
    [](const testing::TestParamInfo<TRefusalCase>& Info) { return Info.param.Name; });

class FileReplacement : public testing::Test {
protected:
    TTemporaryFolder FFolder;
};

TEST_F(FileReplacement, NewFileHasTheUsualPermissions) {
    const fs::path file = FFolder.Path() / "new.txt";
    ReplaceFile(file.string(), NewContents);
    EXPECT_EQ(fs::status(file).permissions(), NewFilePermissions());
}

// Only the superuser can hand a file to another owner, so only then is the
// kept owner seen.
TEST_F(FileReplacement, ReplacedFileKeepsItsPermissionsAndOwner) {
    const fs::path file = FFolder.WriteFile("kept.txt", "old");
    fs::permissions(file, fs::perms(0604));
    const bool superuser = ::geteuid() == 0;
    if (superuser) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ReplaceFile(file.string(), NewContents);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(status.st_uid, superuser ? 65534u : ::geteuid());
    EXPECT_EQ(status.st_gid, superuser ? 65534u : ::getegid());
    EXPECT_EQ(ReadFileBytes(file), NewContents);
}

// The superuser may write any file, so the save runs in a child process as
// the unprivileged user "nobody" when the tests run as root.
TEST_F(FileReplacement, ReadOnlyFileIsRefusedAndKept) {
    const fs::path file = FFolder.WriteFile("read-only.txt", "old");
    fs::permissions(file, fs::perms(0444));
    fs::permissions(FFolder.Path(), fs::perms::all);
    const TFolderSnapshot before = SnapshotOf(FFolder.Path());
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const bool refused = MessageOf([&] { ReplaceFile(file.string(), NewContents); }) ==
                             CreateMessage(file, "Permission denied");
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(SnapshotOf(FFolder.Path()), before);
}

// Exits 0 when saving File as the unprivileged user "nobody" fails with
// Reason; the superuser may write anything, so the save runs in a child.
bool RefusedToNobody(const fs::path& File, const std::string& Reason) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const bool refused = MessageOf([&] { ReplaceFile(File.string(), NewContents); }) ==
                             CreateMessage(File, Reason);
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Replacing needs a new file in the folder; writing in place could lose the
// file to a failure halfway, so the save is refused with the reason.
TEST_F(FileReplacement, WritableFileInAReadOnlyFolderIsRefusedAndKept) {
    const fs::path file = FFolder.WriteFile("writable.txt", "old");
    fs::permissions(file, fs::perms(0666));
    fs::permissions(FFolder.Path(), fs::perms(0555));
    const TFolderSnapshot before = SnapshotOf(FFolder.Path());
    EXPECT_TRUE(RefusedToNobody(file, "The folder does not allow the file to be replaced safely"));
    fs::permissions(FFolder.Path(), fs::perms::owner_all);
    EXPECT_EQ(SnapshotOf(FFolder.Path()), before);
}

// The shell's ">> log" gives the process a descriptor open for appending on
// the log; its names lead to the log itself, which must not be replaced.
TEST_F(FileReplacement, NamesOfAnOpenDescriptorWriteThroughIt) {
    const fs::path log = FFolder.WriteFile("log.txt", "earlier lines\n");
    const int descriptor = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    struct stat before {};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    const std::string number = std::to_string(descriptor);
    for (const std::string& name : {"/dev/fd/" + number, "/proc/self/fd/" + number})
        ReplaceFile(name, NewContents);
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), FD_CLOEXEC) << "the descriptor stays open";
    ::close(descriptor);
    struct stat after {};
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(log), "earlier lines\n" + NewContents + NewContents);
    EXPECT_EQ(SnapshotOf(FFolder.Path()).size(), 1u);
}

TEST_F(FileReplacement, NameOfADescriptorNotOpenForWritingIsRefused) {
    const fs::path file = FFolder.WriteFile("read.txt", "old");
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const std::string name = "/dev/fd/" + std::to_string(descriptor);
    EXPECT_EQ(MessageOf([&] { ReplaceFile(name, NewContents); }),
              CreateMessage(name, "Bad file descriptor"));
    ::close(descriptor);
    EXPECT_EQ(MessageOf([&] { ReplaceFile(name, NewContents); }),
              CreateMessage(name, "Bad file descriptor"));
    EXPECT_EQ(ReadFileBytes(file), "old");
}

TEST_F(FileReplacement, FailureOfTheContentsKeepsTheOldFile) {
    const fs::path file = FFolder.WriteFile("kept.txt", "old");
    const TFolderSnapshot before = SnapshotOf(FFolder.Path());
    const auto failingContents = [](TOutputFile& File) {
        File.Write("half of it");
        throw std::runtime_error("the contents could not be made");
    };
    try {
        ReplaceFile(file.string(), failingContents);
        FAIL() << "the failure of the contents was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the contents could not be made");
    }
    EXPECT_EQ(SnapshotOf(FFolder.Path()), before);
}

// More than a pipe holds, so the save must wait for the reader as it goes.
TEST_F(FileReplacement, PipeIsWrittenDirectly) {
    const fs::path pipe = FFolder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string contents(1 << 20, 'p');
    std::string received;
    std::thread reader([&] { received = ReadFileBytes(pipe); });
    ReplaceFile(pipe.string(), contents);
    reader.join();
    EXPECT_EQ(received.size(), contents.size());
    EXPECT_EQ(received, contents);
    EXPECT_EQ(SnapshotOf(FFolder.Path()), TFolderSnapshot({{"pipe", "special"}}));
}

// /dev/null also refuses fsync, which must not count as a failure.
TEST_F(FileReplacement, DeviceIsWrittenDirectlyAndNeverReplaced) {
    struct stat before {};
    ASSERT_EQ(::stat("/dev/null", &before), 0);
    ReplaceFile("/dev/null", NewContents);
    struct stat after {};
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(FileReplacement, LinkToADeviceIsWrittenThrough) {
    const fs::path link = FFolder.Path() / "null";
    fs::create_symlink("/dev/null", link);
    ReplaceFile(link.string(), NewContents);
    EXPECT_EQ(SnapshotOf(FFolder.Path()), TFolderSnapshot({{"null", "link: /dev/null"}}));
}

TEST_F(FileReplacement, FailedWriteGivesTheSystemsReason) {
    EXPECT_EQ(MessageOf([] { ReplaceFile("/dev/full", NewContents); }),
              CreateMessage("/dev/full", "No space left on device"));
}

TEST_F(FileReplacement, RelativeNameIsReportedWithItsFullPath) {
    EXPECT_EQ(MessageOf([] { ReplaceFile("missing/../missing/file.txt", NewContents); }),
              CreateMessage(fs::current_path() / "missing/file.txt", "No such file or directory"));
}

// A stream writer's bytes arrive in chunks; the last ones only when the owner
// writes what is pending.
TEST_F(FileReplacement, StreamWritesEveryByteInChunks) {
    std::string contents;
    for (int line = 0; line < 20000; ++line)
        contents += "line " + std::to_string(line) + "\n";
    const fs::path file = FFolder.Path() / "streamed.txt";
    ReplaceFile(file.string(), [&contents](TOutputFile& File) {
        TOutputFileBuffer buffer(File);
        std::ostream stream(&buffer);
        stream << contents;
        buffer.WritePending();
    });
    EXPECT_EQ(ReadFileBytes(file), contents);
}

TEST_F(FileReplacement, StreamRaisesTheFilesError) {
    const std::string contents(200000, 's');
    const auto streamed = [&contents](TOutputFile& File) {
        TOutputFileBuffer buffer(File);
        std::ostream stream(&buffer);
        stream.exceptions(std::ios_base::badbit);
        stream << contents;
        buffer.WritePending();
    };
    EXPECT_EQ(MessageOf([&] { ReplaceFile("/dev/full", streamed); }),
              CreateMessage("/dev/full", "No space left on device"));
}

} // namespace
