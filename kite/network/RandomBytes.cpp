#include "kite/network/RandomBytes.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace kite::network {

void RandomBytes::fill(unsigned char* bytes, size_t size)
{
    // A read of up to 256 bytes is never short; only a signal interrupts it.
    ssize_t read = -1;
    do
        read = getrandom(bytes, size, 0);
    while (read < 0 && errno == EINTR);
    if (read == static_cast<ssize_t>(size))
        return;
    std::random_device device;
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(device());
}

} // namespace kite::network
