#pragma once

#include "TMatrixManager.h"

#include <memory>

// The three kinds of model, and making a new one of a kind.
enum class TModelKind { Tesserine, Evolution, GameOfLife };

std::unique_ptr<TMatrixManager> CreateModel(TModelKind Kind);
TModelKind KindOf(const TMatrixManager& Model);
