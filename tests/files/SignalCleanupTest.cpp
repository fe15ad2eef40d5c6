#include "FolderSnapshot.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A running save_until_signalled whose standard output the test reads.
class TSavingProcess {
public:
    explicit TSavingProcess(const std::vector<std::string>& Arguments) {
        int pipe[2];
        if (::pipe(pipe) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::vector<char*> argumentValues = {const_cast<char*>(SAVE_UNTIL_SIGNALLED)};
        for (const std::string& argument : Arguments)
            argumentValues.push_back(const_cast<char*>(argument.c_str()));
        argumentValues.push_back(nullptr);
        const int result = ::posix_spawn(&FProcess, SAVE_UNTIL_SIGNALLED, &actions, nullptr,
                                         argumentValues.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        FOutput = pipe[0];
        if (result != 0)
            throw std::runtime_error("cannot start " SAVE_UNTIL_SIGNALLED);
    }
    ~TSavingProcess() {
        ::close(FOutput);
        if (!FEnded) {
            ::kill(FProcess, SIGKILL);
            Wait();
        }
    }

    // Everything it prints until the end of the line.
    std::string ReadLine() {
        std::string line;
        char character = 0;
        while (::read(FOutput, &character, 1) == 1 && character != '\n')
            line += character;
        return line;
    }
    void Signal(int Number) const { ::kill(FProcess, Number); }
    int Wait() {
        int status = 0;
        ::waitpid(FProcess, &status, 0);
        FEnded = true;
        return status;
    }

private:
    pid_t FProcess = 0;
    int FOutput = -1;
    bool FEnded = false;
};

// SIGQUIT ends a process with a core dump, which the test does not want left
// behind; the saving process inherits the limit.
class TNoCoreDumps {
public:
    TNoCoreDumps() {
        ::getrlimit(RLIMIT_CORE, &FSaved);
        rlimit limit = FSaved;
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &limit);
    }
    ~TNoCoreDumps() { ::setrlimit(RLIMIT_CORE, &FSaved); }
    TNoCoreDumps(const TNoCoreDumps&) = delete;
    TNoCoreDumps& operator=(const TNoCoreDumps&) = delete;

private:
    rlimit FSaved{};
};

struct TSignalCase {
    const char* Name;
    std::vector<std::string> Options;
    std::vector<int> Signals;
    int EndingSignal;
};

void PrintTo(const TSignalCase& Case, std::ostream* Output) {
    *Output << Case.Name;
}

class SignalDuringSave : public testing::TestWithParam<TSignalCase> {
protected:
    TTemporaryFolder FFolder;
};

// While the save waits, the folder holds the old file and the new one; the
// signal must end the process as it would have anyway, without the new file.
TEST_P(SignalDuringSave, EndsTheProcessAndRemovesTheNewFile) {
    const TNoCoreDumps noCoreDumps;
    const fs::path file = FFolder.WriteFile("kept.txt", "the old contents");
    const TFolderSnapshot before = SnapshotOf(FFolder.Path());
    std::vector<std::string> arguments = {file.string()};
    arguments.insert(arguments.end(), GetParam().Options.begin(), GetParam().Options.end());
    TSavingProcess process(arguments);
    ASSERT_EQ(process.ReadLine(), "writing");
    ASSERT_EQ(SnapshotOf(FFolder.Path()).size(), 2u);
    for (const int signal : GetParam().Signals)
        process.Signal(signal);
    const int status = process.Wait();
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().EndingSignal);
    EXPECT_EQ(SnapshotOf(FFolder.Path()), before);
}

// An ignored SIGINT sent first must change nothing: had it been caught, it
// would have ended the process before SIGTERM arrived.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignalDuringSave,
    testing::Values(TSignalCase{"Terminate", {}, {SIGTERM}, SIGTERM},
                    TSignalCase{"Interrupt", {}, {SIGINT}, SIGINT},
                    TSignalCase{"HangUp", {}, {SIGHUP}, SIGHUP},
                    TSignalCase{"Quit", {}, {SIGQUIT}, SIGQUIT},
                    TSignalCase{
                        "IgnoredInterrupt", {"--ignore-interrupt"}, {SIGINT, SIGTERM}, SIGTERM}),
    [](const testing::TestParamInfo<TSignalCase>& Info) { return Info.param.Name; });

} // namespace
