#include "TModelTextParser.h"

#include "CommentLimits.h"
#include "EStorageError.h"
#include "TStringValueBuilder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The largest grid text is 4096 x 4096 characters.
constexpr std::size_t MaxReservedLength = std::size_t(1) << 24;

TParsedValue ValueOfKind(TParsedValue::TKind Kind) {
    TParsedValue value;
    value.Kind = Kind;
    return value;
}

int HexDigitValue(char Digit) {
    if (Digit >= '0' && Digit <= '9')
        return Digit - '0';
    if (Digit >= 'a' && Digit <= 'f')
        return Digit - 'a' + 10;
    return Digit - 'A' + 10;
}

// The value of an integer token ("-" and decimal digits, or "$" and hex
// digits), or nothing when it lies outside the signed 32-bit range.
std::optional<std::int32_t> IntegerOf(std::string_view Token) {
    const bool negative = Token[0] == '-';
    const bool hexadecimal = Token[0] == '$';
    const int base = hexadecimal ? 16 : 10;
    const std::int64_t limit =
        std::int64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (const char digit : Token.substr(negative || hexadecimal ? 1 : 0)) {
        magnitude = magnitude * base + HexDigitValue(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    return std::int32_t(negative ? -magnitude : magnitude);
}

// Adds the characters of one string constant token: quoted parts, with ''
// standing for one apostrophe, and #codes.
void AppendStringConstant(std::string_view Token, TStringValueBuilder& Builder) {
    std::size_t position = 0;
    while (position < Token.size()) {
        if (Token[position] == '#') {
            unsigned code = 0;
            for (++position;
                 position < Token.size() && Token[position] >= '0' && Token[position] <= '9';
                 ++position)
                code = code * 10 + unsigned(Token[position] - '0');
            Builder.AppendCode(char16_t(code));
            continue;
        }
        ++position;
        for (;;) {
            const std::size_t quote = Token.find('\'', position);
            Builder.AppendQuotedBytes(Token.substr(position, quote - position));
            position = quote + 1;
            if (position < Token.size() && Token[position] == '\'') {
                Builder.AppendQuotedBytes("'");
                ++position;
            } else {
                break;
            }
        }
    }
}

} // namespace

TParsedModel TModelTextParser::Parse() {
    TParsedModel model;
    if (!TokenIsObjectKeyword())
        FLexer.Fail("OBJECT expected");
    ParseHeader(model.ObjectName, model.ClassName);
    ParseBody(model);
    return model;
}

bool TModelTextParser::TokenIsObjectKeyword() const {
    return FLexer.TokenIsWord("object") || FLexer.TokenIsWord("inherited") ||
           FLexer.TokenIsWord("inline");
}

void TModelTextParser::ParseHeader(std::string& ObjectName, std::string& ClassName) {
    FLexer.Next();
    std::string first = ExpectIdentifier();
    if (FLexer.TokenIsSymbol(':')) {
        FLexer.Next();
        ObjectName = std::move(first);
        ClassName = ExpectIdentifier();
    } else {
        ObjectName.clear();
        ClassName = std::move(first);
    }
    if (FLexer.TokenIsSymbol('[')) {
        FLexer.Next();
        ExpectNumber();
        ExpectSymbol(']');
    }
}

// Nested blocks are counted rather than recursed into: their headers and
// lines are checked like the model's own, and their lines are dropped.
void TModelTextParser::ParseBody(TParsedModel& Model) {
    int nestedBlocks = 0;
    for (;;) {
        if (FLexer.TokenIsWord("end")) {
            if (nestedBlocks == 0)
                return;
            --nestedBlocks;
            FLexer.Next();
        } else if (TokenIsObjectKeyword()) {
            std::string objectName;
            std::string className;
            ParseHeader(objectName, className);
            ++nestedBlocks;
        } else {
            const int line = FLexer.Token().Line;
            TParsedProperty property = ParseProperty(0);
            if (nestedBlocks == 0)
                KeepProperty(Model, std::move(property), line);
        }
    }
}

// Every line is kept until the whole text has parsed, so their number is
// bounded: a file of millions of short lines would otherwise claim a hundred
// times its size.
void TModelTextParser::KeepProperty(TParsedModel& Model, TParsedProperty Property, int Line) {
    if (Model.Properties.size() == MaxPropertyLines)
        throw EParserError("Too many property lines (the limit is " +
                               std::to_string(MaxPropertyLines) + ")",
                           Line);
    Model.Properties.push_back(std::move(Property));
}

TParsedProperty TModelTextParser::ParseProperty(int Depth) {
    TParsedProperty property;
    property.Path.push_back(ExpectIdentifier());
    while (FLexer.TokenIsSymbol('.')) {
        FLexer.Next();
        property.Path.push_back(ExpectIdentifier());
    }
    ExpectSymbol('=');
    property.Value = ParseValue(Depth);
    return property;
}

TParsedValue TModelTextParser::ParseValue(int Depth) {
    if (Depth > MaxValueDepth)
        FLexer.Fail("Invalid property value");
    switch (FLexer.Token().Kind) {
    case TTokenKind::String:
        return ParseString(Depth == 0);
    case TTokenKind::Integer:
        return ParseInteger();
    case TTokenKind::Float:
        FLexer.Next();
        return ValueOfKind(TParsedValue::TKind::Float);
    case TTokenKind::Identifier:
        return ParseIdentifier();
    case TTokenKind::Symbol:
        if (FLexer.TokenIsSymbol('('))
            return ParseList(Depth);
        if (FLexer.TokenIsSymbol('['))
            return ParseSet();
        if (FLexer.TokenIsSymbol('{'))
            return ParseBinary();
        if (FLexer.TokenIsSymbol('<'))
            return ParseCollection(Depth);
        break;
    case TTokenKind::EndOfText:
        break;
    }
    FLexer.Fail("Invalid property value");
}

TParsedValue TModelTextParser::ParseString(bool KeepDigitsPacked) {
    TStringValueBuilder builder(KeepDigitsPacked);
    AppendStringConstant(FLexer.Token().Text, builder);
    FLexer.Next();
    // A string of several pieces (a grid, a long comment line) runs at most to
    // the end of the text; reserving that once spares the copies of growing.
    if (FLexer.TokenIsSymbol('+'))
        builder.Reserve(std::min(FLexer.RemainingLength(), MaxReservedLength));
    while (FLexer.TokenIsSymbol('+')) {
        while (const std::optional<std::string_view> piece = FLexer.ReadContinuedPiece())
            builder.AppendQuotedBytes(*piece);
        FLexer.Next();
        if (FLexer.Token().Kind != TTokenKind::String)
            FLexer.Fail("String expected");
        AppendStringConstant(FLexer.Token().Text, builder);
        FLexer.Next();
    }
    TParsedValue value = ValueOfKind(TParsedValue::TKind::String);
    builder.FinishInto(value);
    return value;
}

TParsedValue TModelTextParser::ParseInteger() {
    TParsedValue value = ValueOfKind(TParsedValue::TKind::Integer);
    value.Integer = IntegerOf(FLexer.Token().Text);
    FLexer.Next();
    return value;
}

TParsedValue TModelTextParser::ParseIdentifier() {
    TParsedValue value = ValueOfKind(TParsedValue::TKind::Identifier);
    value.Text = ExpectIdentifier();
    while (FLexer.TokenIsSymbol('.')) {
        FLexer.Next();
        value.Text += '.';
        value.Text += ExpectIdentifier();
    }
    return value;
}

// A list of strings is a model's comment lines, counted against their
// bounds as they come, so that a list of millions of empty lines stops at
// the first line past them rather than after filling the memory.
TParsedValue TModelTextParser::ParseList(int Depth) {
    TParsedValue list = ValueOfKind(TParsedValue::TKind::List);
    TCommentCount count;
    FLexer.Next();
    while (!FLexer.TokenIsSymbol(')')) {
        const int line = FLexer.Token().Line;
        TParsedValue item = ParseValue(Depth + 1);
        if (const std::optional<std::string> excess = count.Add(item.Text.size()))
            throw EParserError(*excess, line);
        if (item.Kind == TParsedValue::TKind::String && list.AllStrings) {
            list.Strings.push_back(std::move(item.Text));
        } else {
            list.AllStrings = false;
            list.Strings.clear();
        }
    }
    FLexer.Next();
    return list;
}

TParsedValue TModelTextParser::ParseSet() {
    FLexer.Next();
    while (!FLexer.TokenIsSymbol(']')) {
        const TTokenKind kind = FLexer.Token().Kind;
        if (kind != TTokenKind::Identifier && kind != TTokenKind::Integer)
            FLexer.Fail("Identifier expected");
        FLexer.Next();
        if (!FLexer.TokenIsSymbol(']'))
            ExpectSymbol(',');
    }
    FLexer.Next();
    return ValueOfKind(TParsedValue::TKind::Set);
}

TParsedValue TModelTextParser::ParseBinary() {
    FLexer.SkipBinary();
    return ValueOfKind(TParsedValue::TKind::Binary);
}

TParsedValue TModelTextParser::ParseCollection(int Depth) {
    FLexer.Next();
    while (!FLexer.TokenIsSymbol('>')) {
        if (!FLexer.TokenIsWord("item"))
            FLexer.Fail("ITEM expected");
        FLexer.Next();
        if (FLexer.TokenIsSymbol('[')) {
            FLexer.Next();
            ExpectNumber();
            ExpectSymbol(']');
        }
        while (!FLexer.TokenIsWord("end"))
            ParseProperty(Depth + 1);
        FLexer.Next();
    }
    FLexer.Next();
    return ValueOfKind(TParsedValue::TKind::Collection);
}

std::string TModelTextParser::ExpectIdentifier() {
    if (FLexer.Token().Kind != TTokenKind::Identifier)
        FLexer.Fail("Identifier expected");
    std::string identifier(FLexer.Token().Text);
    FLexer.Next();
    return identifier;
}

void TModelTextParser::ExpectSymbol(char Symbol) {
    if (!FLexer.TokenIsSymbol(Symbol))
        FLexer.Fail("''" + std::string(1, Symbol) + "'' expected");
    FLexer.Next();
}

void TModelTextParser::ExpectNumber() {
    if (FLexer.Token().Kind != TTokenKind::Integer)
        FLexer.Fail("Number expected");
    FLexer.Next();
}
