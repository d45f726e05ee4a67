/*
 * Builds the device first, since the engine's seed comes from it.
 */
#include "kite/runtime/RandomEngine.h"

namespace kite {

std::mt19937& randomEngine()
{
    static std::random_device device("/dev/urandom");
    static std::mt19937 engine(device());
    return engine;
}

} // namespace kite
