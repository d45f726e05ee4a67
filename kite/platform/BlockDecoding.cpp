/*
 * Turns 4 x 4 compressed blocks into RGBA8888 pixels, leaving the colour half to a decoder the
 * caller passes in. decodeBlockLevel walks the blocks in order: for each it runs that decoder,
 * overwrites the alphas through decodeAlphaBlock when the kind has them, and copies out the part
 * inside the level. twoThirds and pickColors are the pieces a colour decoder builds its palette
 * and pixels with.
 */
#include "kite/platform/BlockDecoding.h"

#include <algorithm>
#include <cstring>

namespace kite::blocks {

Rgba twoThirds(const Rgba& a, const Rgba& b)
{
    // 21/64 stands in for a third, so results come out slightly low: two channels of 255 give 765
    // × 21 >> 6 = 251.
    auto channel = [](unsigned x, unsigned y) { return uint8_t(((2 * x + y) * 21) >> 6); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

void pickColors(const Rgba palette[4], const unsigned char* indexBytes, Rgba out[16])
{
    const uint32_t indices = readLittle32(indexBytes);
    for (int i = 0; i < 16; ++i)
    {
        out[i] = palette[(indices >> (2 * i)) & 3];
    }
}

void decodeAlphaBlock(const unsigned char* block, BlockKind kind, uint8_t alphas[16])
{
    if (kind == BlockKind::EXPLICIT_ALPHA)
    {
        for (int i = 0; i < 16; ++i)
        {
            // Even pixels take the low nibble, odd ones the high; × 17 maps 15 to exactly 255.
            alphas[i] = uint8_t(((block[i / 2] >> (4 * (i % 2))) & 0xF) * 17);
        }
        return;
    }
    const unsigned a0 = block[0];
    const unsigned a1 = block[1];
    uint8_t palette[8] = {uint8_t(a0), uint8_t(a1)};
    // Equal ends take the six-step palette with 0 and 255, as the published DXT5 layout (and
    // every GPU) has it.
    if (a0 > a1)
    {
        for (unsigned i = 1; i <= 6; ++i)
        {
            // Rounded down: ends 255 and 0 give 1530 / 7 = 218 for i = 1.
            palette[i + 1] = uint8_t((a0 * (7 - i) + a1 * i) / 7);
        }
    }
    else
    {
        for (unsigned i = 1; i <= 4; ++i)
        {
            palette[i + 1] = uint8_t((a0 * (5 - i) + a1 * i) / 5);
        }
        palette[6] = 0;
        palette[7] = 255;
    }
    // Sixteen 3-bit codes fill these six bytes, and some straddle two of them, so all 48 bits are
    // gathered first.
    uint64_t codes = 0;
    for (int i = 0; i < 6; ++i)
    {
        codes |= uint64_t(block[2 + i]) << (8 * i);
    }
    for (int i = 0; i < 16; ++i)
    {
        alphas[i] = palette[(codes >> (3 * i)) & 7];
    }
}

void decodeBlockLevel(const unsigned char* encoded, unsigned char* decoded, int width, int height,
                      BlockKind kind, ColorBlockDecoder decodeColors)
{
    const bool hasAlphaBlock = kind != BlockKind::COLOR;
    const size_t rowBytes = size_t(width) * 4;
    for (int top = 0; top < height; top += 4)
    {
        for (int left = 0; left < width; left += 4)
        {
            Rgba colors[16];
            decodeColors(encoded + (hasAlphaBlock ? 8 : 0), kind, colors);
            if (hasAlphaBlock)
            {
                uint8_t alphas[16];
                decodeAlphaBlock(encoded, kind, alphas);
                for (int i = 0; i < 16; ++i)
                {
                    colors[i].a = alphas[i];
                }
            }
            encoded += blockBytes(kind);

            // A level 5 pixels wide has two blocks a row; the second writes one column.
            const int columns = std::min(4, width - left);
            const int rows = std::min(4, height - top);
            for (int y = 0; y < rows; ++y)
            {
                unsigned char* out = decoded + size_t(top + y) * rowBytes + size_t(left) * 4;
                memcpy(out, &colors[y * 4], size_t(columns) * 4);
            }
        }
    }
}

} // namespace kite::blocks
