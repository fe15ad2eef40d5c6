#include "TModelTextParser.h"

#include "TStringValueBuilder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The largest grid text is 4096 x 4096 characters.
constexpr std::size_t MaxReservedLength = std::size_t(1) << 24;

TParsedValue ValueOfKind(TParsedValue::TKind Kind) {
    TParsedValue Value;
    Value.Kind = Kind;
    return Value;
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
    const bool Negative = Token[0] == '-';
    const bool Hexadecimal = Token[0] == '$';
    const int Base = Hexadecimal ? 16 : 10;
    const std::int64_t Limit =
        std::int64_t(std::numeric_limits<std::int32_t>::max()) + (Negative ? 1 : 0);
    std::int64_t Magnitude = 0;
    for (const char Digit : Token.substr(Negative || Hexadecimal ? 1 : 0)) {
        Magnitude = Magnitude * Base + HexDigitValue(Digit);
        if (Magnitude > Limit)
            return std::nullopt;
    }
    return std::int32_t(Negative ? -Magnitude : Magnitude);
}

// Adds the characters of one string constant token: quoted parts, with ''
// standing for one apostrophe, and #codes.
void AppendStringConstant(std::string_view Token, TStringValueBuilder& Builder) {
    std::size_t Position = 0;
    while (Position < Token.size()) {
        if (Token[Position] == '#') {
            unsigned Code = 0;
            for (++Position;
                 Position < Token.size() && Token[Position] >= '0' && Token[Position] <= '9';
                 ++Position)
                Code = Code * 10 + unsigned(Token[Position] - '0');
            Builder.AppendCode(char16_t(Code));
            continue;
        }
        ++Position;
        for (;;) {
            const std::size_t Quote = Token.find('\'', Position);
            Builder.AppendQuotedBytes(Token.substr(Position, Quote - Position));
            Position = Quote + 1;
            if (Position < Token.size() && Token[Position] == '\'') {
                Builder.AppendQuotedBytes("'");
                ++Position;
            } else {
                break;
            }
        }
    }
}

} // namespace

TParsedModel TModelTextParser::Parse() {
    TParsedModel Model;
    if (!TokenIsObjectKeyword())
        FLexer.Fail("OBJECT expected");
    ParseHeader(Model.ObjectName, Model.ClassName);
    ParseBody(Model);
    return Model;
}

bool TModelTextParser::TokenIsObjectKeyword() const {
    return FLexer.TokenIsWord("object") || FLexer.TokenIsWord("inherited") ||
           FLexer.TokenIsWord("inline");
}

void TModelTextParser::ParseHeader(std::string& ObjectName, std::string& ClassName) {
    FLexer.Next();
    std::string First = ExpectIdentifier();
    if (FLexer.TokenIsSymbol(':')) {
        FLexer.Next();
        ObjectName = std::move(First);
        ClassName = ExpectIdentifier();
    } else {
        ObjectName.clear();
        ClassName = std::move(First);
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
    int NestedBlocks = 0;
    for (;;) {
        if (FLexer.TokenIsWord("end")) {
            if (NestedBlocks == 0)
                return;
            --NestedBlocks;
            FLexer.Next();
        } else if (TokenIsObjectKeyword()) {
            std::string ObjectName;
            std::string ClassName;
            ParseHeader(ObjectName, ClassName);
            ++NestedBlocks;
        } else {
            TParsedProperty Property = ParseProperty(0);
            if (NestedBlocks == 0)
                Model.Properties.push_back(std::move(Property));
        }
    }
}

TParsedProperty TModelTextParser::ParseProperty(int Depth) {
    TParsedProperty Property;
    Property.Path.push_back(ExpectIdentifier());
    while (FLexer.TokenIsSymbol('.')) {
        FLexer.Next();
        Property.Path.push_back(ExpectIdentifier());
    }
    ExpectSymbol('=');
    Property.Value = ParseValue(Depth);
    return Property;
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
    TStringValueBuilder Builder(KeepDigitsPacked);
    AppendStringConstant(FLexer.Token().Text, Builder);
    FLexer.Next();
    // A string of several pieces (a grid, a long comment line) runs at most to
    // the end of the text; reserving that once spares the copies of growing.
    if (FLexer.TokenIsSymbol('+'))
        Builder.Reserve(std::min(FLexer.RemainingLength(), MaxReservedLength));
    while (FLexer.TokenIsSymbol('+')) {
        while (const std::optional<std::string_view> Piece = FLexer.ReadContinuedPiece())
            Builder.AppendQuotedBytes(*Piece);
        FLexer.Next();
        if (FLexer.Token().Kind != TTokenKind::String)
            FLexer.Fail("String expected");
        AppendStringConstant(FLexer.Token().Text, Builder);
        FLexer.Next();
    }
    TParsedValue Value = ValueOfKind(TParsedValue::TKind::String);
    Builder.FinishInto(Value);
    return Value;
}

TParsedValue TModelTextParser::ParseInteger() {
    TParsedValue Value = ValueOfKind(TParsedValue::TKind::Integer);
    Value.Integer = IntegerOf(FLexer.Token().Text);
    FLexer.Next();
    return Value;
}

TParsedValue TModelTextParser::ParseIdentifier() {
    TParsedValue Value = ValueOfKind(TParsedValue::TKind::Identifier);
    Value.Text = ExpectIdentifier();
    while (FLexer.TokenIsSymbol('.')) {
        FLexer.Next();
        Value.Text += '.';
        Value.Text += ExpectIdentifier();
    }
    return Value;
}

TParsedValue TModelTextParser::ParseList(int Depth) {
    TParsedValue List = ValueOfKind(TParsedValue::TKind::List);
    FLexer.Next();
    while (!FLexer.TokenIsSymbol(')')) {
        TParsedValue Item = ParseValue(Depth + 1);
        if (Item.Kind == TParsedValue::TKind::String && List.AllStrings) {
            List.Strings.push_back(std::move(Item.Text));
        } else {
            List.AllStrings = false;
            List.Strings.clear();
        }
    }
    FLexer.Next();
    return List;
}

TParsedValue TModelTextParser::ParseSet() {
    FLexer.Next();
    while (!FLexer.TokenIsSymbol(']')) {
        const TTokenKind Kind = FLexer.Token().Kind;
        if (Kind != TTokenKind::Identifier && Kind != TTokenKind::Integer)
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
    std::string Identifier(FLexer.Token().Text);
    FLexer.Next();
    return Identifier;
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
