#pragma once

#include "TModelList.h"

#include <filesystem>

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
// number raises EListError "Unable to insert a line", and the model is lost.
//
// A missing folder leaves its list empty. The first error (a file that cannot
// be read, a format error, a Tag too large) ends the whole scan: the lists
// keep what was added before it, and later folders stay unscanned.
void LoadSampleLibraries(const std::filesystem::path& CurrentDirectory, TModelLibraries& Libraries);
