#include "TStringValueBuilder.h"

void TStringValueBuilder::Reserve(std::size_t Length) {
    FReserved = Length;
    if (FPacking)
        FCells.Reserve(Length);
    else
        FText.Reserve(Length);
}

void TStringValueBuilder::AppendCode(char16_t Unit) {
    LeavePacking();
    FText.AppendCode(Unit);
}

void TStringValueBuilder::FinishInto(TParsedValue& Value) {
    Value.Packed = FPacking && FCells.Length() > 0;
    if (Value.Packed)
        Value.Cells = std::move(FCells);
    else
        Value.Text = FText.Finish();
}

void TStringValueBuilder::LeavePacking() {
    if (!FPacking)
        return;
    FPacking = false;
    FText.Reserve(FReserved);
    FText.AppendQuotedBytes(FCells.Text());
    FCells = TPackedCells();
}
