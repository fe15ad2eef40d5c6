#include "TCliProcess.h"

#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& Argument) {
    std::string result = "'";
    for (const char character : Argument)
        result += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return result + "'";
}

std::string Contents(const std::filesystem::path& File) {
    std::ifstream input(File, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

std::string CommandLine(const std::vector<std::string>& Arguments,
                        const std::filesystem::path& WorkingFolder) {
    std::string command = "cd " + Quoted(WorkingFolder.string()) + " && " + Quoted(TESSERINE_CLI);
    for (const std::string& argument : Arguments)
        command += " " + Quoted(argument);
    return command;
}

std::filesystem::path CaptureBase() {
    return std::filesystem::temp_directory_path() /
           ("tesserine-cli-test-" + std::to_string(::getpid()));
}

// Reads and removes the capture file.
std::string TakeContents(const std::filesystem::path& File) {
    std::string text = Contents(File);
    std::filesystem::remove(File);
    return text;
}

} // namespace

TCliProcess TCliProcess::Run(const std::vector<std::string>& Arguments,
                             const std::filesystem::path& WorkingFolder) {
    const std::string capture = CaptureBase().string();
    const std::string command = CommandLine(Arguments, WorkingFolder) + " >" +
                                Quoted(capture + ".out") + " 2>" + Quoted(capture + ".err");
    const int rawStatus = std::system(command.c_str());
    TCliProcess process;
    process.Status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
    process.Output = TakeContents(capture + ".out");
    process.Errors = TakeContents(capture + ".err");
    return process;
}

// The shell gives the status of the pipe's last command, so the tool's own
// status travels through a file of its own.
TCliProcess TCliProcess::RunIntoPipe(const std::vector<std::string>& Arguments,
                                     const std::filesystem::path& WorkingFolder) {
    const std::string capture = CaptureBase().string();
    const std::string command =
        "{ " + CommandLine(Arguments, WorkingFolder) + " 2>" + Quoted(capture + ".err") +
        "; echo $? >" + Quoted(capture + ".status") + "; } | cat >" + Quoted(capture + ".out");
    std::system(command.c_str());
    TCliProcess process;
    process.Status = std::stoi(TakeContents(capture + ".status"));
    process.Output = TakeContents(capture + ".out");
    process.Errors = TakeContents(capture + ".err");
    return process;
}

TCliProcess TCliProcess::RunAppendingTo(const std::vector<std::string>& Arguments,
                                        const std::filesystem::path& WorkingFolder,
                                        const std::filesystem::path& Log) {
    const std::string capture = CaptureBase().string();
    const std::string command = CommandLine(Arguments, WorkingFolder) + " >>" +
                                Quoted(Log.string()) + " 2>" + Quoted(capture + ".err");
    const int rawStatus = std::system(command.c_str());
    TCliProcess process;
    process.Status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
    process.Errors = TakeContents(capture + ".err");
    return process;
}

TCliProcess TCliProcess::RunIntoFullDevice(const std::vector<std::string>& Arguments,
                                           const std::filesystem::path& WorkingFolder) {
    const std::string capture = CaptureBase().string();
    const std::string command =
        CommandLine(Arguments, WorkingFolder) + " >/dev/full 2>" + Quoted(capture + ".err");
    const int rawStatus = std::system(command.c_str());
    TCliProcess process;
    process.Status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
    process.Errors = TakeContents(capture + ".err");
    return process;
}
