#pragma once

#include "TPackedCells.h"
#include "TParsedModel.h"
#include "TUtf8Builder.h"

#include <string_view>

// Builds the value of a string constant of the model text from its pieces.
//
// A property's value that holds cell digits alone (a grid) can be kept packed
// instead of as text, so that a grid of millions of cells is never held as
// text in memory; the first other character turns the value into text
// (TUtf8Builder, which also states the character rules).
class TStringValueBuilder {
public:
    explicit TStringValueBuilder(bool KeepDigitsPacked) : FPacking(KeepDigitsPacked) {}

    // Makes room for Length more characters at once.
    void Reserve(std::size_t Length);
    // Called for every piece of a grid, so kept where it can be inlined.
    void AppendQuotedBytes(std::string_view Bytes) {
        if (FPacking && FCells.Append(Bytes))
            return;
        LeavePacking();
        FText.AppendQuotedBytes(Bytes);
    }
    void AppendCode(char16_t Unit);
    // Stores the value in Value: packed (Value.Packed) when it is a nonempty
    // run of cell digits and packing was asked for, else as Value.Text.
    void FinishInto(TParsedValue& Value);

private:
    void LeavePacking();

    bool FPacking;
    std::size_t FReserved = 0;
    TPackedCells FCells;
    TUtf8Builder FText;
};
