#include "TCliProcess.h"

#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& Argument) {
    std::string Result = "'";
    for (const char Character : Argument)
        Result += Character == '\'' ? std::string("'\\''") : std::string(1, Character);
    return Result + "'";
}

std::string Contents(const std::filesystem::path& File) {
    std::ifstream Input(File, std::ios::binary);
    std::ostringstream Text;
    Text << Input.rdbuf();
    return Text.str();
}

} // namespace

TCliProcess TCliProcess::Run(const std::vector<std::string>& Arguments,
                             const std::filesystem::path& WorkingFolder) {
    const std::filesystem::path Capture = std::filesystem::temp_directory_path() /
                                          ("tesserine-cli-test-" + std::to_string(::getpid()));
    std::string Command = "cd " + Quoted(WorkingFolder.string()) + " && " + Quoted(TESSERINE_CLI);
    for (const std::string& Argument : Arguments)
        Command += " " + Quoted(Argument);
    Command += " >" + Quoted(Capture.string() + ".out") + " 2>" + Quoted(Capture.string() + ".err");
    const int RawStatus = std::system(Command.c_str());
    TCliProcess Process;
    Process.Status = WIFEXITED(RawStatus) ? WEXITSTATUS(RawStatus) : -1;
    Process.Output = Contents(Capture.string() + ".out");
    Process.Errors = Contents(Capture.string() + ".err");
    std::filesystem::remove(Capture.string() + ".out");
    std::filesystem::remove(Capture.string() + ".err");
    return Process;
}
