#include "ModelText.h"

#include "EStorageError.h"
#include "EngineLimits.h"
#include "TMatrixManager.h"
#include "TModelTextParser.h"
#include "TPublishedProperty.h"

#include <array>
#include <istream>

namespace {

// The top-level windows of the application: a model may not share a name
// with them, as a name is unique among the components of the application.
constexpr std::array<std::string_view, 2> WindowNames = {"Form2", "AboutBox"};

bool IsWindowName(std::string_view Name) {
    for (const std::string_view WindowName : WindowNames)
        if (SameText(Name, WindowName))
            return true;
    return false;
}

std::string UniqueModelName(const std::string& Name) {
    if (!IsWindowName(Name))
        return Name;
    for (int Suffix = 1;; ++Suffix) {
        std::string Candidate = Name + "_" + std::to_string(Suffix);
        if (!IsWindowName(Candidate))
            return Candidate;
    }
}

std::string JoinedPath(const std::vector<std::string>& Path) {
    std::string Joined;
    for (const std::string& Segment : Path) {
        if (!Joined.empty())
            Joined += '.';
        Joined += Segment;
    }
    return Joined;
}

// What a path segment before the last has reached.
enum class TPathTarget { Model, CommentList };

// Applies one property line; reasons are raised as TLineError and turned into
// the full message by the caller, which knows the model's name at that moment.
struct TLineError {
    std::string Reason;
};

[[noreturn]] void RaiseInvalidValue() {
    throw TLineError{"Invalid property value"};
}
[[noreturn]] void RaiseMissingProperty(const std::string& Segment) {
    throw TLineError{"Property " + Segment + " does not exist"};
}

std::int32_t IntegerValue(const TParsedValue& Value) {
    if (Value.Kind != TParsedValue::TKind::Integer || !Value.Integer)
        RaiseInvalidValue();
    return *Value.Integer;
}

bool BooleanValue(const TParsedValue& Value) {
    if (Value.Kind == TParsedValue::TKind::Identifier) {
        if (SameText(Value.Text, "True"))
            return true;
        if (SameText(Value.Text, "False"))
            return false;
    }
    RaiseInvalidValue();
}

TPropertyValue ConvertedValue(const TPublishedProperty& Property, TParsedValue& Value) {
    switch (Property.Kind) {
    case TPropertyKind::Integer:
        return IntegerValue(Value);
    case TPropertyKind::Boolean:
        return BooleanValue(Value);
    case TPropertyKind::String:
        if (Value.Kind != TParsedValue::TKind::String)
            RaiseInvalidValue();
        return Value.Packed ? Value.Cells.Text() : std::move(Value.Text);
    case TPropertyKind::Strings:
        break;
    }
    // The comment list itself takes no value; its lines are set through
    // Comments.Strings.
    RaiseInvalidValue();
}

void WriteProperty(TMatrixManager& Model, const TPublishedProperty& Property,
                   const TPropertyValue& Value) {
    try {
        Property.Write(Model, Value);
    } catch (const EPropertyValueError&) {
        if (Property.Name == "Name")
            throw TLineError{"''" + std::get<std::string>(Value) +
                             "'' is not a valid component name"};
        RaiseInvalidValue();
    }
}

void ApplyCommentLines(TMatrixManager& Model, const std::string& Segment, TParsedValue& Value) {
    if (!SameText(Segment, "Strings"))
        RaiseMissingProperty(Segment);
    if (Value.Kind != TParsedValue::TKind::List || !Value.AllStrings)
        RaiseInvalidValue();
    WriteProperty(Model, *FindPublishedProperty("Comments"), std::move(Value.Strings));
}

// Left and Top keep the low 16 bits of the value, as the design position
// they come from is two 16-bit halves. A grid read packed goes to the model
// packed.
void ApplyModelProperty(TMatrixManager& Model, const std::string& Segment, TParsedValue& Value) {
    if (const TPublishedProperty* Property = FindPublishedProperty(Segment)) {
        if (Value.Packed && Property->Name == "PixelsMatrix") {
            Model.SetPixelsMatrix(Value.Cells);
            return;
        }
        WriteProperty(Model, *Property, ConvertedValue(*Property, Value));
    } else if (SameText(Segment, "Left")) {
        Model.SetLeft(std::uint16_t(IntegerValue(Value)));
    } else if (SameText(Segment, "Top")) {
        Model.SetTop(std::uint16_t(IntegerValue(Value)));
    } else {
        RaiseMissingProperty(Segment);
    }
}

TPathTarget FollowPath(const std::vector<std::string>& Path) {
    TPathTarget Target = TPathTarget::Model;
    for (std::size_t Index = 0; Index + 1 < Path.size(); ++Index) {
        const TPublishedProperty* Property =
            Target == TPathTarget::Model ? FindPublishedProperty(Path[Index]) : nullptr;
        if (Property == nullptr)
            RaiseMissingProperty(Path[Index]);
        if (Property->Kind != TPropertyKind::Strings)
            throw TLineError{"Invalid property path"};
        Target = TPathTarget::CommentList;
    }
    return Target;
}

// The line's value is moved into the model, so a grid is not copied.
void ApplyProperty(TMatrixManager& Model, TParsedProperty& Line) {
    try {
        if (FollowPath(Line.Path) == TPathTarget::CommentList)
            ApplyCommentLines(Model, Line.Path.back(), Line.Value);
        else
            ApplyModelProperty(Model, Line.Path.back(), Line.Value);
    } catch (const TLineError& Error) {
        const std::string ModelName = Model.Name().empty() ? Model.ClassName() : Model.Name();
        throw EReadError(ModelName, JoinedPath(Line.Path), Error.Reason);
    }
}

void ApplyParsedModel(TParsedModel& Parsed, TMatrixManager& Model) {
    Model.SetName(UniqueModelName(Parsed.ObjectName));
    for (TParsedProperty& Line : Parsed.Properties)
        ApplyProperty(Model, Line);
}

} // namespace

void ReadModelText(std::string_view Text, TMatrixManager& Model) {
    TParsedModel Parsed = TModelTextParser(Text).Parse();
    ApplyParsedModel(Parsed, Model);
}

void ReadModelText(const std::function<std::size_t(char*, std::size_t)>& Read,
                   std::size_t ExpectedLength, TMatrixManager& Model) {
    TParsedModel Parsed = TModelTextParser(Read, ExpectedLength).Parse();
    ApplyParsedModel(Parsed, Model);
}

void ReadModelText(std::istream& Input, TMatrixManager& Model) {
    ReadModelText(
        [&Input](char* Buffer, std::size_t Capacity) {
            Input.read(Buffer, std::streamsize(Capacity));
            return std::size_t(Input.gcount());
        },
        0, Model);
}
