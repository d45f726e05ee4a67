/*
 * Checks PKM headers and turns ETC1 data into 24-bit or 16-bit pixels. etc1DecodeImage walks the
 * image in 4 x 4 squares and takes 8 input bytes for each; decodeBlock expands them into a scratch
 * array of 16 RGB pixels, and writePixel stores those that lie inside the image. The header
 * functions and the decoder share no state, so the caller passes the sides itself and points the
 * decoder at the first block, past any header.
 */
#include "kite/platform/ETC1Decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kite {

namespace {

// The standard modifier rows: the small and the large step of each of the eight tables.
const int MODIFIERS[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                             {18, 60}, {24, 80}, {33, 106}, {47, 183}};

unsigned readBig16(const unsigned char* p)
{
    return unsigned(p[0]) << 8 | p[1];
}

// Repeats the four bits so that the range ends map exactly: 0 gives 0, 10 gives 170 and 15 gives
// 255.
uint8_t expand4(unsigned value)
{
    return uint8_t(value << 4 | value);
}

// Fills the low three bits from the top of the value, so 16 becomes 128 | 4 = 132 and 31 becomes
// 255.
uint8_t expand5(unsigned value)
{
    return uint8_t(value << 3 | value >> 2);
}

// The second base colour of differential mode: the 5-bit base plus a signed 3-bit difference. A
// sum outside 0 to 31 (which encoders must not write) keeps its low 8 bits before expansion, as GL
// drivers decode it.
uint8_t expandDifferential(unsigned fiveAndThree)
{
    // The low three bits are two's complement: 5 (binary 101) gives 1 - 4 = -3. A byte of 0x85
    // thus has base 16 and sum 13, which expands to 107.
    const int delta = int(fiveAndThree & 3) - int(fiveAndThree & 4);
    const unsigned sum = unsigned(int(fiveAndThree >> 3) + delta) & 0xFF;
    return uint8_t(sum << 3 | sum >> 2);
}

struct SubBlock
{
    int base[3];
    const int* modifiers;
};

// Decodes one block into a 4 x 4 array of RGB bytes, rows first.
void decodeBlock(const unsigned char* block, uint8_t rgb[16][3])
{
    const bool differential = block[3] & 2;
    const bool flipped = block[3] & 1;
    SubBlock halves[2];
    for (int channel = 0; channel < 3; ++channel)
    {
        const unsigned byte = block[channel];
        if (differential)
        {
            halves[0].base[channel] = expand5(byte >> 3);
            halves[1].base[channel] = expandDifferential(byte);
        }
        else
        {
            halves[0].base[channel] = expand4(byte >> 4);
            halves[1].base[channel] = expand4(byte & 0xF);
        }
    }
    halves[0].modifiers = MODIFIERS[block[3] >> 5];
    halves[1].modifiers = MODIFIERS[(block[3] >> 2) & 7];

    // Pixel indices run down the columns; the high bits come first.
    const unsigned highBits = readBig16(block + 4);
    const unsigned lowBits = readBig16(block + 6);
    for (int x = 0; x < 4; ++x)
    {
        for (int y = 0; y < 4; ++y)
        {
            // Bit 6, for example, belongs to x = 1, y = 2, while the output array is indexed by
            // rows.
            const int bit = x * 4 + y;
            const unsigned index = ((highBits >> bit) & 1) << 1 | ((lowBits >> bit) & 1);
            const SubBlock& half = halves[flipped ? y / 2 : x / 2];
            // Indices 0 and 1 add the small and the large step; 2 and 3 subtract them.
            const int step = half.modifiers[index & 1];
            const int modifier = index & 2 ? -step : step;
            for (int channel = 0; channel < 3; ++channel)
            {
                rgb[y * 4 + x][channel] =
                    uint8_t(std::clamp(half.base[channel] + modifier, 0, 255));
            }
        }
    }
}

void writePixel(const uint8_t rgb[3], unsigned char* out, unsigned pixelSize)
{
    if (pixelSize == 3)
    {
        memcpy(out, rgb, 3);
        return;
    }
    // Red 255, green 128 and blue 8 become 31, 32 and 1, packed as 0xFC01 and stored as 01 then
    // FC.
    const unsigned word = unsigned(rgb[0] >> 3) << 11 | unsigned(rgb[1] >> 2) << 5 | rgb[2] >> 3;
    out[0] = uint8_t(word);
    out[1] = uint8_t(word >> 8);
}

} // namespace

bool etc1PkmIsValid(const unsigned char* header)
{
    if (memcmp(header, "PKM 10", 6) != 0 || header[6] != 0 || header[7] != 0)
    {
        return false;
    }
    const unsigned paddedWidth = readBig16(header + 8);
    const unsigned paddedHeight = readBig16(header + 10);
    const unsigned width = etc1PkmGetWidth(header);
    const unsigned height = etc1PkmGetHeight(header);
    // A width of 5 accepts padded widths from 5 to 8.
    return paddedWidth >= width && paddedWidth < width + 4 && paddedHeight >= height
           && paddedHeight < height + 4;
}

unsigned etc1PkmGetWidth(const unsigned char* header)
{
    return readBig16(header + 12);
}

unsigned etc1PkmGetHeight(const unsigned char* header)
{
    return readBig16(header + 14);
}

int etc1DecodeImage(const unsigned char* encoded, unsigned char* decoded, unsigned width,
                    unsigned height, unsigned pixelSize, unsigned stride)
{
    if (pixelSize != 2 && pixelSize != 3)
    {
        return -1;
    }
    for (unsigned top = 0; top < height; top += 4)
    {
        for (unsigned left = 0; left < width; left += 4)
        {
            uint8_t rgb[16][3];
            decodeBlock(encoded, rgb);
            encoded += 8;
            // Blocks at the right and bottom edges are decoded whole but stored in part: with a
            // width of 10, the block at left = 8 writes 2 columns.
            const unsigned columns = std::min(4u, width - left);
            const unsigned rows = std::min(4u, height - top);
            for (unsigned y = 0; y < rows; ++y)
            {
                unsigned char* out = decoded + size_t(top + y) * stride + size_t(left) * pixelSize;
                for (unsigned x = 0; x < columns; ++x)
                {
                    writePixel(rgb[y * 4 + x], out + x * pixelSize, pixelSize);
                }
            }
        }
    }
    return 0;
}

} // namespace kite
