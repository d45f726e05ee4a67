#pragma once

#include <random>

namespace kite {

// The process-wide Mersenne Twister, seeded once from the system random device on first use.
// Creation is thread-safe; drawing from it is not guarded.
std::mt19937& randomEngine();

} // namespace kite
