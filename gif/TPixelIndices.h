#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Allocates without zero-filling. The colour reduction writes every index of
// a frame right after allocating it, so filling first would write a large
// frame twice, inside every redraw of a recording.
//
// A recording keeps every frame, so each frame's indices are fresh memory.
// Large buffers are aligned to huge pages and marked for them where the
// system offers them, which spares the kernel a page fault for every 4 KiB
// (a 2000 x 2000 frame is then recorded several times faster); the hint is
// only advice, so its result does not matter.
template <typename T> struct TUninitializedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = TUninitializedAllocator<U>; };

    static constexpr std::size_t HugePage = std::size_t(2) << 20;

    // Whole huge pages where that wastes at most an eighth; a partly covered
    // last page would fall back to small pages.
    static std::size_t Reserved(std::size_t Bytes) {
        const std::size_t rounded = (Bytes + HugePage - 1) / HugePage * HugePage;
        return rounded - Bytes <= Bytes / 8 ? rounded : Bytes;
    }

    TUninitializedAllocator() = default;
    template <typename U> TUninitializedAllocator(const TUninitializedAllocator<U>&) noexcept {}

    T* allocate(std::size_t Count) {
        const std::size_t bytes = Count * sizeof(T);
        if (bytes < HugePage)
            return std::allocator<T>::allocate(Count);
        const std::size_t reserved = Reserved(bytes);
        void* memory = ::operator new(reserved, std::align_val_t(HugePage));
#if defined(MADV_HUGEPAGE)
        madvise(memory, reserved, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(memory);
    }
    void deallocate(T* Memory, std::size_t Count) noexcept {
        const std::size_t bytes = Count * sizeof(T);
        if (bytes < HugePage)
            return std::allocator<T>::deallocate(Memory, Count);
        ::operator delete(Memory, std::align_val_t(HugePage));
    }

    template <typename U>
    void construct(U* Place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(Place)) U;
    }
    template <typename U, typename... TArguments>
    void construct(U* Place, TArguments&&... Arguments) {
        ::new (static_cast<void*>(Place)) U(std::forward<TArguments>(Arguments)...);
    }
};

// The colour indices of a picture, one byte per pixel, rows from the top.
using TPixelIndices = std::vector<std::uint8_t, TUninitializedAllocator<std::uint8_t>>;
