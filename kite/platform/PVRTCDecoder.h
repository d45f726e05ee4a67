#pragma once

#include <cstdint>

namespace kite {

// Bytes of one PVRTC level: blocks of 4 x 4 pixels (4 bits per pixel) or 8 x 4 (2 bits), at least
// two blocks each way, 8 bytes a block. 64-bit so no side can overflow it.
uint64_t pvrtcLevelBytes(uint64_t width, uint64_t height, bool twoBitMode);

// Decodes one PVRTC level into width × height RGBA8888 pixels, rows top first. The sides are
// powers of two; `encoded` holds pvrtcLevelBytes(width, height, twoBitMode) bytes of blocks in
// twiddled order.
void pvrtcDecompress(const unsigned char* encoded, int width, int height, unsigned char* decoded,
                     bool twoBitMode);

} // namespace kite
