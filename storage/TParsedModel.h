#pragma once

#include "TPackedCells.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A model text after parsing and before anything is applied to a model.
//
// Only what a model can take is kept: a list keeps its items while all of them
// are strings, and sets, binary blocks and collections keep just their kind.
struct TParsedValue {
    enum class TKind { Integer, Float, String, Identifier, List, Set, Binary, Collection };

    TKind Kind = TKind::Integer;
    // An Integer within the signed 32-bit range; empty for a larger one.
    std::optional<std::int32_t> Integer;
    // A String's characters, or an Identifier as written, dots included.
    std::string Text;
    // A property's String of cell digits alone may be held packed in Cells
    // instead of in Text; Packed tells which.
    bool Packed = false;
    TPackedCells Cells;
    // A List's items, when all of them are strings.
    std::vector<std::string> Strings;
    bool AllStrings = true;
};

struct TParsedProperty {
    // The path segments as written.
    std::vector<std::string> Path;
    TParsedValue Value;
};

struct TParsedModel {
    // Empty when the header names no object.
    std::string ObjectName;
    std::string ClassName;
    // The property lines of the model's own block, in text order.
    std::vector<TParsedProperty> Properties;
};
