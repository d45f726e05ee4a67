#pragma once

#include <vector>

namespace kite {

// The random draws of the grid effects, all from the process-wide generator behind rand(), which
// scripts' math.random shares on Lua 5.1 (LuaJIT's math.random has a generator of its own).

// rand() mod (2 * range) - range; 0, without a draw, for a range below 1.
float randomShake(int range);

// 0 to count - 1 shuffled from the back: entry k swaps with rand() mod (k + 1), for k = count - 1
// down to 0, so exactly `count` numbers are drawn. The generator is reseeded with `seed` first
// unless it is -1.
std::vector<unsigned int> shuffledTileOrder(unsigned int count, int seed);

} // namespace kite
