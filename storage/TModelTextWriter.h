#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMatrixManager;
class TPackedCells;
struct TPublishedProperty;

// Writes the text of one model into a string, line by line, as WriteModelText
// defines it. Used once per model; the string is the caller's.
class TModelTextWriter {
public:
    // Strings are cut into pieces of this many UTF-16 code units, so that
    // every line stays far below the reader's window of 4096 bytes even when
    // each unit is written as a six-byte code.
    static constexpr std::size_t PieceLength = 64;

    explicit TModelTextWriter(std::string& Output) : FOutput(Output) {}

    void WriteModel(const TMatrixManager& Model);

private:
    void WriteHeader(const TMatrixManager& Model);
    void WriteProperty(const TMatrixManager& Model, const TPublishedProperty& Property);
    void WriteIntegerLine(std::string_view Path, std::int32_t Value);
    void WriteStringLine(std::string_view Path, std::string_view Value);
    void WriteGridLine(const TPackedCells& Cells);
    void WriteGridPieces(const TPackedCells& Cells, int Level);
    void WriteListLine(std::string_view Path, const std::vector<std::string>& Lines);
    void WritePropertyStart(std::string_view Path);
    void WriteString(std::string_view Value, int Level);
    template <typename TUnit> void WritePieces(std::basic_string_view<TUnit> Units, int Level);
    template <typename TUnit> void WriteEncoded(std::basic_string_view<TUnit> Units);
    void WriteIndent(int Level);
    void WriteLineEnd();

    std::string& FOutput;
};
