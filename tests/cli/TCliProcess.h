#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One run of the tesserine-cli executable in a given working folder, with
// what it printed and its exit status.
struct TCliProcess {
    int Status = -1;
    std::string Output;
    std::string Errors;

    static TCliProcess Run(const std::vector<std::string>& Arguments,
                           const std::filesystem::path& WorkingFolder);
    // As Run, with the standard output going into a pipe, as in
    // "tesserine-cli ... | wc -c", rather than into a file.
    static TCliProcess RunIntoPipe(const std::vector<std::string>& Arguments,
                                   const std::filesystem::path& WorkingFolder);
    // As Run, with the standard output appended to Log, as in
    // "tesserine-cli ... >> log": Output stays empty.
    static TCliProcess RunAppendingTo(const std::vector<std::string>& Arguments,
                                      const std::filesystem::path& WorkingFolder,
                                      const std::filesystem::path& Log);
    // As Run, with the standard output going into /dev/full, a device that
    // refuses every write as a full disk would: Output stays empty.
    static TCliProcess RunIntoFullDevice(const std::vector<std::string>& Arguments,
                                         const std::filesystem::path& WorkingFolder);
};
