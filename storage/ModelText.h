#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class TMatrixManager;

// The text form of one model, shared by the three kinds of model file.
//
// The text is an object block: a header naming the model's class (and its
// name, if it has one), one line per stored property in the order of the
// published-property table, then "end"; lines end with CR LF, and every
// character outside printable ASCII is written as "#" and its UTF-16 code.
// Strings are UTF-8 in memory.

// Writes the whole text of Model at the stream's position.
void WriteModelText(const TMatrixManager& Model, std::ostream& Output);
std::string ModelTextOf(const TMatrixManager& Model);

// Reads a model text into Model, which the caller has created: first the
// whole text is parsed (a syntax error raises EParserError and leaves Model
// untouched), then each property line is applied in text order through the
// property's setter. The first line that cannot be applied raises EReadError;
// the lines before it stay applied. The first state is not touched.
//
// Memory stays within a small multiple of the text's size (a grid of cell
// digits takes a quarter of its text's): every line must fit into 4096 bytes,
// and sizes that the engine refuses are reported as "Invalid property value"
// before anything large is allocated. A text read from a stream or in parts
// is never held whole.
void ReadModelText(std::istream& Input, TMatrixManager& Model);
void ReadModelText(std::string_view Text, TMatrixManager& Model);
// The text read in parts: Read(Buffer, Capacity) gives the next bytes (0 at
// the end) or raises; ExpectedLength, the text's size as far as known, only
// serves to reserve memory.
void ReadModelText(const std::function<std::size_t(char*, std::size_t)>& Read,
                   std::size_t ExpectedLength, TMatrixManager& Model);
