#include "kite/platform/S3TCDecoder.h"

namespace kite {

namespace {

blocks::Rgba expand565(unsigned color)
{
    return {blocks::expand5(color >> 11), blocks::expand6((color >> 5) & 0x3F),
            blocks::expand5(color & 0x1F), 255};
}

// Two 5-6-5 colours, then 2-bit indices with the first pixel in the low bits.
void decodeS3TCColors(const unsigned char* bytes, BlockKind kind, blocks::Rgba out[16])
{
    const unsigned color0 = blocks::readLittle16(bytes);
    const unsigned color1 = blocks::readLittle16(bytes + 2);
    blocks::Rgba palette[4] = {expand565(color0), expand565(color1)};
    // Blocks with an alpha block always have four colours; DXT1 turns to three colours and a
    // transparent black when the first colour is not the larger.
    if (kind != BlockKind::COLOR || color0 > color1)
    {
        palette[2] = blocks::twoThirds(palette[0], palette[1]);
        palette[3] = blocks::twoThirds(palette[1], palette[0]);
    }
    else
    {
        const blocks::Rgba& a = palette[0];
        const blocks::Rgba& b = palette[1];
        palette[2] = {uint8_t((a.r + b.r) >> 1), uint8_t((a.g + b.g) >> 1),
                      uint8_t((a.b + b.b) >> 1), 255};
        palette[3] = {};
    }
    blocks::pickColors(palette, bytes + 4, out);
}

} // namespace

void s3tcDecode(const unsigned char* encoded, unsigned char* decoded, int width, int height,
                BlockKind kind)
{
    blocks::decodeBlockLevel(encoded, decoded, width, height, kind, decodeS3TCColors);
}

} // namespace kite
