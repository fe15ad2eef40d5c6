#pragma once

#include "TModelTextLexer.h"
#include "TParsedModel.h"

#include <string_view>

// The first phase of reading a model text: checks the whole grammar and
// collects the model's header and property lines, touching no model.
//
// Forms that no model file holds are accepted and then set aside:
// - object blocks nested in the model's block (also those opened with
//   inherited or inline) describe components that a model does not own; their
//   lines are checked and dropped, and nesting them is a loop, not recursion;
// - a "[number]" after the class name is checked and ignored;
// - sets "[...]", binary blocks "{...}" and collections "<item ... end>" are
//   checked and kept as values of their kind, which no property takes.
// Values nest (lists, collections) at most MaxValueDepth deep; a deeper value
// is refused as "Invalid property value", so no text can exhaust the stack.
// The model's block holds at most MaxPropertyLines lines, and a list at most
// the comment lines and bytes of EngineLimits (CommentLimits.h gives the
// reasons), so no text can claim many times its size in memory.
//
// Raises EParserError ("%s on line %d") for the first fault. Nothing after the
// model's closing end is read.
class TModelTextParser {
public:
    static constexpr int MaxValueDepth = 32;
    // A model publishes about a dozen properties; a text may repeat them, but
    // not without end.
    static constexpr std::size_t MaxPropertyLines = 4096;

    explicit TModelTextParser(std::string_view Text) : FLexer(Text) {}
    TModelTextParser(TTextWindow::TReadFunction Read, std::size_t ExpectedLength,
                     std::size_t WindowSize = TModelTextLexer::DefaultWindowSize)
        : FLexer(std::move(Read), ExpectedLength, WindowSize) {}

    TParsedModel Parse();

private:
    void ParseHeader(std::string& ObjectName, std::string& ClassName);
    void ParseBody(TParsedModel& Model);
    // Line is where the property begins, which the error names.
    void KeepProperty(TParsedModel& Model, TParsedProperty Property, int Line);
    TParsedProperty ParseProperty(int Depth);
    TParsedValue ParseValue(int Depth);
    // Values of properties keep a grid packed (TStringValueBuilder); values
    // inside lists and collections are always text.
    TParsedValue ParseString(bool KeepDigitsPacked);
    TParsedValue ParseInteger();
    TParsedValue ParseIdentifier();
    TParsedValue ParseList(int Depth);
    TParsedValue ParseSet();
    TParsedValue ParseCollection(int Depth);
    TParsedValue ParseBinary();

    bool TokenIsObjectKeyword() const;
    std::string ExpectIdentifier();
    void ExpectSymbol(char Symbol);
    void ExpectNumber();

    TModelTextLexer FLexer;
};
