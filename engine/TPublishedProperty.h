#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TMatrixManager;

// The published properties of a model, in declaration order: the one table
// from which the model file reader and writer and the property inspector work.
//
// A value is an integer, a Boolean, a string or a list of strings (the lines
// of Comments). Write goes through the model's setter, with all its effects,
// and raises EPropertyValueError where the setter refuses the value;
// std::bad_variant_access where the value has the wrong kind.
enum class TPropertyKind { Integer, Boolean, String, Strings };

using TPropertyValue = std::variant<std::int32_t, bool, std::string, std::vector<std::string>>;

struct TPublishedProperty {
    std::string_view Name;
    TPropertyKind Kind;
    // Only Tag (0) and ShowCenterLines (False) declare a default.
    std::optional<TPropertyValue> DeclaredDefault;
    TPropertyValue (*Read)(const TMatrixManager& Model);
    void (*Write)(TMatrixManager& Model, const TPropertyValue& Value);
};

// Name, Tag, Caption, Columns, Comments, PixelSize, Rows, ShowCenterLines,
// PixelsMatrix.
std::span<const TPublishedProperty> PublishedProperties();

// Looks a property up by name without regard to the case of ASCII letters.
const TPublishedProperty* FindPublishedProperty(std::string_view Name);
