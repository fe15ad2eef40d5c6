#pragma once

// Memory benchmarks run each case in a process of its own, so that one
// case's peak is not another's: the parent starts this same program with the
// case's arguments and reads what the child prints.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The process's peak resident memory so far, in bytes.
inline std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// What this program, started again with Arguments, prints on its standard
// output; empty when it cannot be started.
inline std::string ChildOutput(const std::vector<std::string>& Arguments) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> arguments{const_cast<char*>(self.c_str())};
    for (const std::string& argument : Arguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string output;
    char buffer[256];
    for (ssize_t count = 0; spawned == 0 && (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(count));
    ::close(pipe[0]);
    int status = 0;
    if (spawned == 0)
        ::waitpid(child, &status, 0);
    return output;
}
