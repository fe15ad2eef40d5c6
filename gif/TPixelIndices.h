#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Allocates without zero-filling. The colour reduction writes every index of
// a frame right after allocating it, so filling first would write a large
// frame twice, inside every redraw of a recording.
template <typename T> struct TUninitializedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = TUninitializedAllocator<U>; };

    TUninitializedAllocator() = default;
    template <typename U> TUninitializedAllocator(const TUninitializedAllocator<U>&) noexcept {}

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
