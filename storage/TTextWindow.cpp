#include "TTextWindow.h"

#include <cstring>

TTextWindow::TTextWindow(TReadFunction Read, std::size_t Capacity)
    : FRead(std::move(Read)), FBuffer(new char[Capacity]), FCapacity(Capacity) {
    Fill();
}

void TTextWindow::Advance(std::size_t KeepFrom) {
    std::memmove(FBuffer.get(), FBuffer.get() + KeepFrom, FLength - KeepFrom);
    FLength -= KeepFrom;
    Fill();
}

void TTextWindow::Fill() {
    while (!FComplete && FLength < FCapacity) {
        const std::size_t Count = FRead(FBuffer.get() + FLength, FCapacity - FLength);
        char* Added = FBuffer.get() + FLength;
        if (const void* Nul = std::memchr(Added, '\0', Count)) {
            FLength += std::size_t(static_cast<const char*>(Nul) - Added);
            FComplete = true;
        } else {
            FLength += Count;
            FComplete = Count == 0;
        }
    }
}
