#pragma once

#include <cstddef>

namespace kite {

// Asks for every cache line that holds part of `bytes` bytes from `start`, ahead of reading them:
// a walk over thousands of objects that no cache holds from the frame before then waits for many
// lines at once instead of for one missed load after another. Asking never faults nor waits.
//
// One line every 64 bytes from `start`, then the line of the last byte: whatever the alignment,
// every line is asked for (one maybe twice), and for a size known when compiling the count is
// known too, so the loop unrolls into the prefetches alone.
inline void prefetchRange(const void* start, std::size_t bytes)
{
    constexpr std::size_t lineBytes = 64;
    const auto* first = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += lineBytes)
        __builtin_prefetch(first + offset);
    if (bytes > 0)
        __builtin_prefetch(first + bytes - 1);
    // The compiler counts a prefetch as doing nothing, so a function that only asks for lines (this
    // one, or a caller's helper) looks free of effects, and its calls are dropped wherever it is
    // not inlined. This empty statement is an effect it must keep, and with it every prefetch.
    asm volatile("");
}

} // namespace kite
