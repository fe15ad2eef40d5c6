// The compiled part of the Python package tesserine: the class Model over
// TPythonModel and the function open. The package's __init__.py gives them
// to users; sweeping.py builds on them.
#include "CellArrays.h"
#include "EvolutionSeeding.h"
#include "GridEditing.h"
#include "ModelCommands.h"
#include "ModelOpening.h"
#include "PatternIdentity.h"
#include "PythonErrors.h"
#include "TPythonModel.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace py = pybind11;

namespace {

using TRegion = std::optional<std::tuple<int, int, int, int>>;

// A region as Python gives it, (row, column, rows, columns), inside the grid.
TCellRect RegionOf(const TPythonModel& Model, const TRegion& Region) {
    if (!Region)
        return Model.RegionOrGrid(std::nullopt);
    const auto [row, col, rows, columns] = *Region;
    return Model.RegionOrGrid(TCellRect{row, col, rows, columns});
}

// An edit command of the Edit menu on the model, as one step of its undo
// history.
template <typename TCommand> void Edit(TPythonModel& Model, TCommand Command) {
    const auto hold = Model.Hold();
    Command(Model.Edits(), Model.Model());
}

// A figure of the model, read while holding it.
template <typename TRead> auto Read(TRead Figure) {
    return [Figure](TPythonModel& This) {
        const auto hold = This.Hold();
        return Figure(This);
    };
}

std::unique_ptr<TPythonModel> OpenModel(const std::filesystem::path& FileName) {
    return std::make_unique<TPythonModel>(OpenModelFile(FileName.string()));
}

void BindProperties(py::class_<TPythonModel>& Model) {
    Model
        .def_property_readonly("rows", Read([](TPythonModel& This) { return This.Model().Rows(); }))
        .def_property_readonly("columns",
                               Read([](TPythonModel& This) { return This.Model().Columns(); }))
        .def_property_readonly(
            "kind", Read([](TPythonModel& This) { return std::string(This.Model().ClassName()); }),
            "\"TTesserine\", \"TGameOfLife\" or \"TEvolution\".")
        .def_property(
            "rule", Read([](TPythonModel& This) { return This.Rule(); }),
            [](TPythonModel& This, const std::string& Value) {
                const auto hold = This.Hold();
                This.SetRule(Value);
            },
            "The rule's text, in the program's canonical form; None for an Evolution model.")
        .def_property(
            "topology", Read([](TPythonModel& This) { return This.Model().Topology().Text(); }),
            [](TPythonModel& This, const std::string& Value) {
                const auto hold = This.Hold();
                This.SetTopology(Value);
            },
            "\"plane\", \"torus\", \"Klein bottle, horizontal twist\"... as the program writes it.")
        .def_property_readonly(
            "generation", Read([](TPythonModel& This) { return This.Generation(); }),
            "Moves made since the model was opened or made, less the steps back; 0 after first().")
        .def_property_readonly(
            "population", Read([](TPythonModel& This) { return This.Model().ActivePixelsCount(); }),
            "The number of Active cells.")
        .def_property(
            "cells", Read([](TPythonModel& This) { return CellArray(This.Model().Grid()); }),
            [](TPythonModel& This, const py::array_t<std::int64_t>& Cells) {
                const auto hold = This.Hold();
                TMatrixManager& model = This.Model();
                PasteCells(This.Edits(), model,
                           GridOfCellArray(Cells, model.Rows(), model.Columns()), 0, 0);
            },
            "The cells as a uint8 array of (rows, columns): 0 Empty, 1 Active, 2 Wall. "
            "Assigning is an edit: the grid assigned becomes the first state.")
        .def_property(
            "walls", Read([](TPythonModel& This) { return WallArray(This.Model().Grid()); }),
            [](TPythonModel& This, const py::array_t<bool>& Walls) {
                const auto hold = This.Hold();
                TMatrixManager& model = This.Model();
                PasteCells(This.Edits(), model, GridWithWalls(model.Grid(), Walls), 0, 0);
            },
            "Where the walls are, as a bool array of (rows, columns). Assigning makes walls "
            "where it is True and Empty cells of the other walls.");
}

void BindMoves(py::class_<TPythonModel>& Model) {
    Model
        .def("step", &MakeMoves, py::arg("n") = 1,
             "Makes n moves, without holding the interpreter's lock.")
        .def(
            "back",
            [](TPythonModel& This) {
                const auto hold = This.Hold();
                This.Back();
            },
            "Steps back one move; only a Tesserine model records its moves.")
        .def(
            "first",
            [](TPythonModel& This) {
                const auto hold = This.Hold();
                This.First();
            },
            "Returns to the first state.")
        .def(
            "seed",
            [](TPythonModel& This, std::optional<std::uint64_t> Seed) {
                const auto hold = This.Hold();
                SeedEvolution(This.Model(), Seed);
            },
            py::arg("seed") = py::none(),
            "Seeds an Evolution model's draws, as tesserine-cli --seed does, so that the same "
            "state stepped with the same seed makes the same moves; None draws from the clock "
            "again. Other kinds draw nothing and are left alone.")
        .def("identify", &IdentifyModel, py::arg("max_moves") = DefaultIdentifyMoves,
             "What the pattern becomes, as tesserine-cli --identify prints it.");
}

void BindEdits(py::class_<TPythonModel>& Model) {
    Model
        .def(
            "random_fill",
            [](TPythonModel& This, double Density, std::uint64_t Seed, const TRegion& Region) {
                if (!(Density >= 0 && Density <= 1))
                    throw std::invalid_argument("The density must be from 0 to 1");
                Edit(This, [&](TEditHistory& History, TMatrixManager& Model) {
                    RandomFillCells(History, Model, RegionOf(This, Region), Density, Seed);
                });
            },
            py::arg("density"), py::arg("seed"), py::arg("region") = py::none(),
            "Fills the region (row, column, rows, columns), or the grid, at random as "
            "tesserine-cli --fill DENSITY --seed SEED does; walls stay.")
        .def(
            "fill",
            [](TPythonModel& This, std::int64_t Cell, const TRegion& Region) {
                const TCellCode code = CellCodeOf(Cell);
                Edit(This, [&](TEditHistory& History, TMatrixManager& Model) {
                    FillSelection(History, Model, RegionOf(This, Region), code);
                });
            },
            py::arg("cell"), py::arg("region") = py::none(),
            "Makes every cell of the region, or of the grid, 0 Empty, 1 Active or 2 Wall.")
        .def(
            "rotate",
            [](TPythonModel& This, bool Clockwise, const TRegion& Region) {
                Edit(This, [&](TEditHistory& History, TMatrixManager& Model) {
                    RotateSelection(History, Model, RegionOf(This, Region), Clockwise);
                });
            },
            py::arg("clockwise") = true, py::arg("region") = py::none(),
            "A quarter turn of the region about its centre, as Edit > Rotate does.")
        .def(
            "flip",
            [](TPythonModel& This, bool Horizontally, const TRegion& Region) {
                Edit(This, [&](TEditHistory& History, TMatrixManager& Model) {
                    FlipSelection(History, Model, RegionOf(This, Region), Horizontally);
                });
            },
            py::arg("horizontally") = true, py::arg("region") = py::none(),
            "Mirrors the region left to right, or top to bottom.")
        .def(
            "undo",
            [](TPythonModel& This) {
                const auto hold = This.Hold();
                This.Edits().Undo(This.Model());
            },
            "Takes back the last edit, while the grid is as the edits left it.")
        .def(
            "redo",
            [](TPythonModel& This) {
                const auto hold = This.Hold();
                This.Edits().Redo(This.Model());
            },
            "Makes the last edit taken back again.");
}

void BindFiles(py::class_<TPythonModel>& Model) {
    Model
        .def(
            "save",
            [](TPythonModel& This, const std::filesystem::path& FileName) {
                const auto hold = This.Hold();
                SaveOpenedModel(This.Model(), FileName.string());
            },
            py::arg("path"), "Saves the model, or its pattern for a pattern file's extension.")
        .def("png", &SavePngOfModel, py::arg("path"), "Saves the picture as a PNG file.")
        .def("gif", &SaveAnimation, py::arg("path"), py::arg("moves"), py::arg("compact") = true,
             "Records the picture and the next moves as an animated GIF, as "
             "tesserine-cli --gif does.")
        .def("picture", &PictureOfModel, "The picture as a uint8 array of (height, width, 3).")
        .def("_repr_png_", &PngOfModel);
}

} // namespace

PYBIND11_MODULE(_core, Module) {
    Module.doc() = "Tesserine's models, moves, pictures and Identify.";
    RegisterErrors();
    py::class_<TPythonModel> model(Module, "Model");
    model.def(py::init(&TPythonModel::Create), py::arg("rows"), py::arg("columns"),
              py::arg("rule") = "B3/S23", py::arg("topology") = "plane",
              "A new model of rows × columns Empty cells: a Game of Life model with the rule, "
              "or a Tesserine model for B1357/S1357.");
    BindProperties(model);
    BindMoves(model);
    BindEdits(model);
    BindFiles(model);
    Module.def("open", &OpenModel, py::arg("path"),
               "Opens a model or pattern file as the window's File > Open does.");
}
