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
};
