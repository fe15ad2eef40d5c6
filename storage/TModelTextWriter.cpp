#include "TModelTextWriter.h"

#include "CellTextChunks.h"
#include "TMatrixManager.h"
#include "TPackedCells.h"
#include "TPublishedProperty.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

namespace {

// Characters written as they are between apostrophes; every other one is
// written as a #code.
template <typename TUnit> bool IsPlain(TUnit Unit) {
    const auto Code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<TUnit>>(Unit));
    return Code >= 32 && Code <= 127 && Code != '\'';
}

// Reductions over a whole string, written so that the compiler can test many
// bytes at once: a grid is millions of characters.
bool IsAscii(std::string_view Text) {
    unsigned char Bits = 0;
    for (const char Byte : Text)
        Bits |= static_cast<unsigned char>(Byte);
    return Bits < 0x80;
}

bool IsAllPlain(std::string_view Text) {
    unsigned char Other = 0;
    for (const char Character : Text) {
        const auto Byte = static_cast<unsigned char>(Character);
        Other |= static_cast<unsigned char>((Byte < 32) | (Byte > 127) | (Byte == '\''));
    }
    return Other == 0;
}

bool IsStored(const TPublishedProperty& Property, const TPropertyValue& Value) {
    if (Property.Name == "Name")
        return false;
    switch (Property.Kind) {
    case TPropertyKind::String:
        return !std::get<std::string>(Value).empty();
    case TPropertyKind::Strings:
        return !std::get<std::vector<std::string>>(Value).empty();
    case TPropertyKind::Integer:
    case TPropertyKind::Boolean:
        break;
    }
    return !Property.DeclaredDefault || *Property.DeclaredDefault != Value;
}

} // namespace

void TModelTextWriter::WriteModel(const TMatrixManager& Model) {
    WriteHeader(Model);
    for (const TPublishedProperty& Property : PublishedProperties())
        WriteProperty(Model, Property);
    if (Model.Left() != 0)
        WriteIntegerLine("Left", Model.Left());
    if (Model.Top() != 0)
        WriteIntegerLine("Top", Model.Top());
    FOutput += "end";
    WriteLineEnd();
}

void TModelTextWriter::WriteHeader(const TMatrixManager& Model) {
    FOutput += "object ";
    if (!Model.Name().empty()) {
        FOutput += Model.Name();
        FOutput += ": ";
    }
    FOutput += Model.ClassName();
    WriteLineEnd();
}

void TModelTextWriter::WriteProperty(const TMatrixManager& Model,
                                     const TPublishedProperty& Property) {
    if (Property.Name == "PixelsMatrix") {
        WriteGridLine(Model.PackedPixelsMatrix());
        return;
    }
    const TPropertyValue Value = Property.Read(Model);
    if (!IsStored(Property, Value))
        return;
    switch (Property.Kind) {
    case TPropertyKind::Integer:
        WriteIntegerLine(Property.Name, std::get<std::int32_t>(Value));
        break;
    case TPropertyKind::Boolean:
        WritePropertyStart(Property.Name);
        FOutput += std::get<bool>(Value) ? "True" : "False";
        WriteLineEnd();
        break;
    case TPropertyKind::String:
        WriteStringLine(Property.Name, std::get<std::string>(Value));
        break;
    case TPropertyKind::Strings:
        WriteListLine(std::string(Property.Name) + ".Strings",
                      std::get<std::vector<std::string>>(Value));
        break;
    }
}

void TModelTextWriter::WriteIntegerLine(std::string_view Path, std::int32_t Value) {
    WritePropertyStart(Path);
    FOutput += std::to_string(Value);
    WriteLineEnd();
}

void TModelTextWriter::WriteStringLine(std::string_view Path, std::string_view Value) {
    WritePropertyStart(Path);
    WriteString(Value, 1);
    WriteLineEnd();
}

// The list opens on the property line, each item stands on a line of its own
// one level deeper, and the list closes directly after the last item.
void TModelTextWriter::WriteListLine(std::string_view Path, const std::vector<std::string>& Lines) {
    WritePropertyStart(Path);
    FOutput += '(';
    for (const std::string& Line : Lines) {
        WriteLineEnd();
        WriteIndent(2);
        WriteString(Line, 2);
    }
    FOutput += ')';
    WriteLineEnd();
}

// The grid goes from its bit planes into the text without becoming a string
// first: its characters are cell digits, all written plain, so a piece is
// one word of each plane, and the pieces' lines are laid out as WritePieces
// lays out those of any string.
void TModelTextWriter::WriteGridLine(const TPackedCells& Cells) {
    if (Cells.Length() == 0)
        return;
    WritePropertyStart("PixelsMatrix");
    if (std::size_t(Cells.Length()) <= PieceLength) {
        const std::string Text = Cells.Text();
        WriteEncoded(std::string_view(Text));
    } else {
        WriteGridPieces(Cells, 1);
    }
    WriteLineEnd();
}

// Every piece starts with the same line end, indentation and apostrophe,
// and its digits go eight at a time: the text is made longer by a little room
// for such whole-word writes at its end first, and cut to its length after.
void TModelTextWriter::WriteGridPieces(const TPackedCells& Cells, int Level) {
    using namespace CellTextChunks;
    constexpr std::size_t Room = 16;
    std::array<char, Room> LineStart{};
    const std::size_t StartLength = 2 * std::size_t(Level + 1) + 3;
    std::fill_n(LineStart.begin(), StartLength, ' ');
    LineStart[0] = '\r';
    LineStart[1] = '\n';
    LineStart[StartLength - 1] = '\'';
    const std::size_t Length = std::size_t(Cells.Length());
    const std::size_t Pieces = (Length + PieceLength - 1) / PieceLength;
    // Each piece takes its line start and closing apostrophe, and all but
    // the last " +".
    const std::size_t Start = FOutput.size();
    const std::size_t End = Start + Length + Pieces * (StartLength + 1) + (Pieces - 1) * 2;
    FOutput.resize(End + Room);
    char* Out = FOutput.data() + Start;
    for (std::size_t Piece = 0; Piece < Pieces; ++Piece) {
        std::memcpy(Out, LineStart.data(), Room);
        Out += StartLength;
        const TPackedCells::TWord Active = Cells.ActivePlane()[Piece];
        const TPackedCells::TWord Wall = Cells.WallPlane()[Piece];
        const std::size_t Characters = std::min(PieceLength, Length - Piece * PieceLength);
        for (int Shift = 0; std::size_t(Shift) < Characters; Shift += CellsPerChunk) {
            const TWord Text = LittleEndian(EncodeChunk(unsigned(Active >> Shift) & 0xFF,
                                                       unsigned(Wall >> Shift) & 0xFF));
            std::memcpy(Out + Shift, &Text, sizeof Text);
        }
        Out += Characters;
        std::memcpy(Out, "' +", 3);
        Out += Piece + 1 < Pieces ? 3 : 1;
    }
    FOutput.resize(End);
}

void TModelTextWriter::WritePropertyStart(std::string_view Path) {
    WriteIndent(1);
    FOutput += Path;
    FOutput += " = ";
}

// Level is the level of the line that holds the property or list item; the
// pieces of a long string go one level deeper.
void TModelTextWriter::WriteString(std::string_view Value, int Level) {
    if (IsAscii(Value)) {
        WritePieces(Value, Level);
    } else {
        const std::u16string Units = Utf16UnitsOf(Value);
        WritePieces(std::u16string_view(Units), Level);
    }
}

template <typename TUnit>
void TModelTextWriter::WritePieces(std::basic_string_view<TUnit> Units, int Level) {
    if (Units.empty()) {
        FOutput += "''";
        return;
    }
    if (Units.size() <= PieceLength) {
        WriteEncoded(Units);
        return;
    }
    // Each piece takes a line end, its indentation, two apostrophes and " +".
    FOutput.reserve(FOutput.size() + Units.size() +
                    (Units.size() / PieceLength + 1) * (12 + 2 * std::size_t(Level)));
    for (std::size_t Start = 0; Start < Units.size(); Start += PieceLength) {
        WriteLineEnd();
        WriteIndent(Level + 1);
        WriteEncoded(Units.substr(Start, PieceLength));
        if (Start + PieceLength < Units.size())
            FOutput += " +";
    }
}

template <typename TUnit> void TModelTextWriter::WriteEncoded(std::basic_string_view<TUnit> Units) {
    if constexpr (std::is_same_v<TUnit, char>) {
        if (IsAllPlain(Units)) {
            FOutput += '\'';
            FOutput += Units;
            FOutput += '\'';
            return;
        }
    }
    std::size_t Position = 0;
    while (Position < Units.size()) {
        if (!IsPlain(Units[Position])) {
            FOutput += '#';
            FOutput += std::to_string(static_cast<std::make_unsigned_t<TUnit>>(Units[Position]));
            ++Position;
            continue;
        }
        std::size_t RunEnd = Position;
        while (RunEnd < Units.size() && IsPlain(Units[RunEnd]))
            ++RunEnd;
        FOutput += '\'';
        if constexpr (std::is_same_v<TUnit, char>)
            FOutput.append(Units.data() + Position, RunEnd - Position);
        else
            std::transform(Units.begin() + Position, Units.begin() + RunEnd,
                           std::back_inserter(FOutput), [](TUnit Unit) { return char(Unit); });
        FOutput += '\'';
        Position = RunEnd;
    }
}

void TModelTextWriter::WriteIndent(int Level) {
    FOutput.append(std::size_t(Level) * 2, ' ');
}

void TModelTextWriter::WriteLineEnd() {
    FOutput += "\r\n";
}
