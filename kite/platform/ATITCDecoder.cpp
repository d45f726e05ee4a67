#include "kite/platform/ATITCDecoder.h"

#include <algorithm>

namespace kite {

namespace {

// The first colour: a mode bit (15) over 5-5-5 RGB whose green is read as the 6 bits 4 to 9.
blocks::Rgba expandFirstColor(unsigned color)
{
    return {blocks::expand5((color >> 10) & 0x1F), blocks::expand6((color >> 4) & 0x3F),
            blocks::expand5(color & 0x1F), 255};
}

blocks::Rgba expandSecondColor(unsigned color)
{
    return {blocks::expand5(color >> 11), blocks::expand6((color >> 5) & 0x3F),
            blocks::expand5(color & 0x1F), 255};
}

// c0 − c1 / 4 per channel, stopped at 0 rather than wrapped.
uint8_t lessAQuarter(unsigned c0, unsigned c1)
{
    return uint8_t(std::max(0, int(c0) - int(c1 / 4)));
}

void decodeATCColors(const unsigned char* bytes, BlockKind, blocks::Rgba out[16])
{
    const unsigned color0 = blocks::readLittle16(bytes);
    const blocks::Rgba c0 = expandFirstColor(color0);
    const blocks::Rgba c1 = expandSecondColor(blocks::readLittle16(bytes + 2));
    blocks::Rgba palette[4];
    if (color0 & 0x8000)
    {
        // Opaque black: ATC RGB has no transparency, and the alpha kinds replace the alpha anyway.
        palette[0] = {0, 0, 0, 255};
        palette[1] = {lessAQuarter(c0.r, c1.r), lessAQuarter(c0.g, c1.g), lessAQuarter(c0.b, c1.b),
                      255};
        palette[2] = c0;
        palette[3] = c1;
    }
    else
    {
        palette[0] = c0;
        palette[1] = blocks::twoThirds(c0, c1);
        palette[2] = blocks::twoThirds(c1, c0);
        palette[3] = c1;
    }
    blocks::pickColors(palette, bytes + 4, out);
}

} // namespace

void atitcDecode(const unsigned char* encoded, unsigned char* decoded, int width, int height,
                 BlockKind kind)
{
    blocks::decodeBlockLevel(encoded, decoded, width, height, kind, decodeATCColors);
}

} // namespace kite
