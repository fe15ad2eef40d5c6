#pragma once

#include <memory>
#include <string>

class TMatrixManager;

// Opening a model file as the user does it, by the window's File > Open and by
// the command-line tool. Errors of the file and of its text (EStorageError)
// pass on to the caller.

// A new, empty model of the kind that the file's extension names, or nullptr
// when it names none.
std::unique_ptr<TMatrixManager> CreateModelForFile(const std::string& FileName);

// Reads the file into Model and makes the grid read its first state.
void ReadOpenedModel(TMatrixManager& Model, const std::string& FileName);

// A new model of the file's kind, read as opened. The caller has checked
// that the extension names a kind; std::invalid_argument otherwise.
std::unique_ptr<TMatrixManager> OpenModelFile(const std::string& FileName);
