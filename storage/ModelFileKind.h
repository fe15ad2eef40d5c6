#pragma once

#include "TModelKind.h"

#include <optional>
#include <string_view>

// How model files and sample folders name the three kinds of model, and
// which pattern format a pattern file's name gives.

// The kind that a file name's extension gives: ".tsn", ".evo" or ".gl" in any
// letter case, the extension running from the last "." of the file name part.
// Nothing for any other extension or none.
std::optional<TModelKind> ModelKindOfFileName(std::string_view FileName);

// The pattern formats of other Life programs: RLE (".rle") and plaintext
// (".cells").
enum class TPatternFormat { Rle, Plaintext };

// The format that a file name's extension gives: ".rle" or ".cells" in any
// letter case, the extension found as for ModelKindOfFileName. Nothing for
// any other extension or none.
std::optional<TPatternFormat> PatternFormatOfFileName(std::string_view FileName);

// ".tsn", ".evo" or ".gl".
std::string_view ModelFileExtension(TModelKind Kind);

// "Tesserine", "Evolution" or "GameOfLife": the sample folder of the kind
// under the current directory.
std::string_view SampleFolderName(TModelKind Kind);
