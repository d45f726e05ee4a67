#pragma once

#include <cstdint>

namespace kite {

// What a 4 x 4 colour block carries besides its colours; S3TC and ATC share the three layouts.
enum class BlockKind
{
    COLOR = 1, // colour bytes only (DXT1, ATC RGB)
    EXPLICIT_ALPHA = 3, // 8 bytes of 4-bit alphas first (DXT3, ATC explicit alpha)
    INTERPOLATED_ALPHA = 5, // 8 bytes of interpolated alpha first (DXT5, ATC interpolated alpha)
};

namespace blocks {

// Bytes of one 4 x 4 block of the kind.
inline unsigned blockBytes(BlockKind kind)
{
    return kind == BlockKind::COLOR ? 8u : 16u;
}

// Bytes of a level of 4 x 4 blocks, partial blocks counted whole; 64-bit so no side can overflow it.
inline uint64_t levelBytes(uint64_t width, uint64_t height, uint64_t bytesPerBlock)
{
    return ((width + 3) / 4) * ((height + 3) / 4) * bytesPerBlock;
}

inline uint8_t expand5(unsigned value)
{
    return uint8_t(value << 3);
}

inline uint8_t expand6(unsigned value)
{
    return uint8_t((value << 2) | (value >> 4));
}

inline unsigned readLittle16(const unsigned char* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

inline uint32_t readLittle32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One RGBA8888 colour.
struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

static_assert(sizeof(Rgba) == 4, "colours are copied as RGBA8888 pixels");

// (2·a + b) × 21 >> 6 per colour channel: the opaque colour a third of the way from a to b.
Rgba twoThirds(const Rgba& a, const Rgba& b);

// The 16 colours picked from a four-colour palette by the 2-bit indices (first pixel in the low
// bits) that follow a block's two colours.
void pickColors(const Rgba palette[4], const unsigned char* indexBytes, Rgba out[16]);

// The 16 alphas of an alpha block (8 bytes), first pixel first.
void decodeAlphaBlock(const unsigned char* block, BlockKind kind, uint8_t alphas[16]);

// Decodes a level of 4 x 4 blocks, left to right in rows of blocks from the top, into width × height
// RGBA8888 pixels: `decodeColors` turns a block's 8 colour bytes into 16 colours (first pixel
// first) and the alpha of kinds 3 and 5 replaces theirs. Blocks that reach past the right or bottom
// edge write only their pixels inside the level.
using ColorBlockDecoder = void (*)(const unsigned char* colorBytes, BlockKind kind, Rgba out[16]);
void decodeBlockLevel(const unsigned char* encoded, unsigned char* decoded, int width, int height,
                      BlockKind kind, ColorBlockDecoder decodeColors);

} // namespace blocks
} // namespace kite
