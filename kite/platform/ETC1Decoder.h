#pragma once

namespace kite {

// ETC1 textures: the 16-byte PKM header that wraps them, and the block decoder.

// Whether a 16-byte PKM header is "PKM 10" for ETC1 RGB (format bytes 0) with padded sides at most
// 3 pixels above the real ones.
bool etc1PkmIsValid(const unsigned char* header);
// The pixel sides of a PKM header (big-endian at offsets 12 and 14).
unsigned etc1PkmGetWidth(const unsigned char* header);
unsigned etc1PkmGetHeight(const unsigned char* header);

// Decodes ⌈width/4⌉ × ⌈height/4⌉ ETC1 blocks, rows of blocks left to right from the top, into
// width × height pixels written `stride` bytes apart per row: R, G, B bytes for a pixel size of 3,
// 5-6-5 words low byte first for a pixel size of 2. Returns 0, or −1 for any other pixel size.
int etc1DecodeImage(const unsigned char* encoded, unsigned char* decoded, unsigned width,
                    unsigned height, unsigned pixelSize, unsigned stride);

} // namespace kite
