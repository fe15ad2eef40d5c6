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
        const std::size_t count = FRead(FBuffer.get() + FLength, FCapacity - FLength);
        char* added = FBuffer.get() + FLength;
        if (const void* nul = std::memchr(added, '\0', count)) {
            FLength += std::size_t(static_cast<const char*>(nul) - added);
            FComplete = true;
        } else {
            FLength += count;
            FComplete = count == 0;
        }
    }
}
