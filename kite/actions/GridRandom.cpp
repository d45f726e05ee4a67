/*
 * Supplies the grid effects with signed jitter and shuffled tile orders.
 */
#include "kite/actions/GridRandom.h"

#include <cstdlib>
#include <utility>

namespace kite {

float randomShake(int range)
{
    if (range < 1)
        return 0.0f;
    // The long long factor keeps doubling a large range from overflowing int.
    return float(std::rand() % (2LL * range) - range);
}

std::vector<unsigned int> shuffledTileOrder(unsigned int count, int seed)
{
    if (seed != -1)
        std::srand(unsigned(seed));
    std::vector<unsigned int> order(count);
    for (unsigned int i = 0; i < count; ++i)
        order[i] = i;
    // A count of 0 starts k at -1, so nothing is drawn.
    for (int k = int(count) - 1; k >= 0; --k)
        std::swap(order[size_t(k)], order[size_t(std::rand() % (k + 1))]);
    return order;
}

} // namespace kite
