#pragma once

#include "TModelList.h"

#include <filesystem>

#include <string>
#include <vector>

// A sample file that was skipped, with the message of the error it raised.
struct TSampleProblem {
    std::string FileName;
    std::string Message;
};

// Fills the three model lists from the sample folders "Tesserine",
// "Evolution" and "GameOfLife" under CurrentDirectory, in that order; called
// once at start-up.
//
// Each folder's entries that end in the kind's extension (any letter case,
// folders and hidden entries included) are visited in file-name order, so the
// result is the same on every machine. Each is read into a new model, which is
// appended to its kind's list with its caption as the text and given its grid
// as first state. A Tesserine model with a Tag above 0 is then moved to
// position Tag - 1 among the models loaded so far; a Tag larger than their
// number fails with EListError "Unable to insert a line".
//
// A missing folder leaves its list empty. A sample that fails (a file that
// cannot be read, a format error, a Tag too large) is left out and the scan
// goes on with the next; the problems are returned in the order met.
std::vector<TSampleProblem> LoadSampleLibraries(const std::filesystem::path& CurrentDirectory,
                                                TModelLibraries& Libraries);
