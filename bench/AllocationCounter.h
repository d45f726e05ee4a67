#pragma once

#include <cstdint>

namespace kite::bench {

// Heap allocations made through operator new by the benchmark program so far: a benchmark takes
// the difference over its measured loop to show work that allocates every frame.
std::uint64_t allocationCount();

// The largest single allocation through operator new since the last reset: a parser that sizes a
// buffer from a count in its input shows here whether the count was checked first.
std::uint64_t largestAllocation();
void resetLargestAllocation();

} // namespace kite::bench
