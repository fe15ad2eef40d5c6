#pragma once

#include "TPythonModel.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <filesystem>

// The operations of the Python module's Model that run long or draw: moves,
// Identify and the pictures. Each holds the model (TPythonModel::Hold); the
// moves and Identify run without the interpreter's lock and end early on
// Ctrl+C, raising KeyboardInterrupt with the moves made so far counted.

// Raises std::invalid_argument for a negative count.
void MakeMoves(TPythonModel& Model, std::int64_t Moves);

// What the pattern becomes from the grid shown, as the command line's
// --identify prints it, read into a dict. An Evolution model raises
// std::invalid_argument.
pybind11::dict IdentifyModel(TPythonModel& Model, std::int64_t MaxMoves);

// The panel's picture of the model, as File > Export Picture... and --png
// take it; a picture past the panel's limit raises EPictureTooLargeError.
pybind11::object PictureOfModel(TPythonModel& Model);
pybind11::bytes PngOfModel(TPythonModel& Model);
void SavePngOfModel(TPythonModel& Model, const std::filesystem::path& FileName);

// Records the picture and Moves moves as --gif does (compact as with
// --compact) and saves the animation.
void SaveAnimation(TPythonModel& Model, const std::filesystem::path& FileName, std::int64_t Moves,
                   bool Compact);
