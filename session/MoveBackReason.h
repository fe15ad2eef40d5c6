#pragma once

#include <string>

class TMatrixManager;

// Why Back cannot step back from the model's state: a Tesserine model at the
// oldest move it keeps, or a kind that records no moves. The window shows it
// as the tip of its disabled Back command; the Python module raises it.
std::string NoMoveBackReason(const TMatrixManager& Model);
