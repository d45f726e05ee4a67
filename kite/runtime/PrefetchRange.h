#pragma once

#include <cstddef>
#include <cstdint>

namespace kite {

// Asks for every cache line that holds part of `bytes` bytes from `start`, ahead of reading them:
// a walk over thousands of objects that no cache holds from the frame before then waits for many
// lines at once instead of for one missed load after another. Asking never faults nor waits.
inline void prefetchRange(const void* start, std::size_t bytes)
{
    constexpr std::uintptr_t lineBytes = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(lineBytes - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    for (std::uintptr_t line = first; line < end; line += lineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace kite
