#pragma once

#include <cstddef>

namespace kite::network {

// Unpredictable bytes for the WebSocket handshake's nonce and its frames' masking keys: the
// kernel's generator, or std::random_device where the kernel gives fewer than asked.
class RandomBytes
{
public:
    static void fill(unsigned char* bytes, size_t size);
};

} // namespace kite::network
