#pragma once

#include <cstdint>

namespace kite::bench {

// Heap allocations made through operator new by the benchmark program so far: a benchmark takes
// the difference over its measured loop to show work that allocates every frame.
std::uint64_t allocationCount();

} // namespace kite::bench
