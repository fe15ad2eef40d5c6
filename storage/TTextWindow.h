#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

// The part of a model text held in memory while the text arrives in parts
// (from a file): a buffer of fixed size that slides along the text, so a
// large file is never held whole and the bytes being read are still in the
// processor's cache. A NUL byte ends the text, as it does for a text given
// whole.
class TTextWindow {
public:
    // Fills Buffer with up to Capacity next bytes of the text and gives how
    // many; 0 at the end of the text. Errors are raised as exceptions.
    using TReadFunction = std::function<std::size_t(char* Buffer, std::size_t Capacity)>;

    TTextWindow(TReadFunction Read, std::size_t Capacity);

    // The bytes held, from the first one not yet dropped.
    std::string_view Text() const { return {FBuffer.get(), FLength}; }
    // True once Text reaches the end of the text.
    bool Complete() const { return FComplete; }
    // Drops the bytes before KeepFrom (a position in Text) and reads on as
    // far as the buffer allows. Positions in Text move back by the number
    // of bytes dropped.
    void Advance(std::size_t KeepFrom);

private:
    void Fill();

    TReadFunction FRead;
    std::unique_ptr<char[]> FBuffer;
    std::size_t FCapacity;
    std::size_t FLength = 0;
    bool FComplete = false;
};
