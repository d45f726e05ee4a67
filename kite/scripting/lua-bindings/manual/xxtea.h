#pragma once

#include <cstdint>

namespace kite {

// XXTEA (Corrected Block TEA) over byte buffers. Bytes pack little-endian into 32-bit words; the
// key is always 16 bytes (a shorter one is zero-filled, a longer one cut). The ciphertext is the
// data words followed by one word holding the plaintext length, all enciphered as one block.
//
// Both functions set *resultLength to 0 first and return a malloc'd buffer the caller frees with
// free(); the buffer holds one extra zero byte (not counted in *resultLength) so text results can
// be used as C strings.

// Always returns a ciphertext of 4 * (ceil(dataLength / 4) + 1) bytes.
unsigned char* xxtea_encrypt(const unsigned char* data, uint32_t dataLength,
                             const unsigned char* key, uint32_t keyLength, uint32_t* resultLength);

// Returns null when the data was not made by xxtea_encrypt with this key: its deciphered length
// word must name a plaintext that fills the last data word. An empty input, and the cipher text of
// an empty plaintext, never pass that check.
unsigned char* xxtea_decrypt(const unsigned char* data, uint32_t dataLength,
                             const unsigned char* key, uint32_t keyLength, uint32_t* resultLength);

} // namespace kite
