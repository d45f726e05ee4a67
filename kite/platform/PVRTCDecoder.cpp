#include "kite/platform/PVRTCDecoder.h"

#include "kite/platform/BlockDecoding.h"

#include <algorithm>
#include <vector>

// PVRTC stores two low-resolution images, A and B, one colour of each per block, and a modulation
// value per pixel. A pixel's A and B are bilinearly interpolated from the four blocks whose centres
// surround it (the image wraps around), then blended by its modulation value.

namespace kite {

namespace {

constexpr int BLOCK_HEIGHT = 4;

// A colour with 5-bit red, green and blue and 4-bit alpha.
struct Color5554
{
    int r, g, b, a;
};

struct BlockColors
{
    Color5554 a, b;
};

int widen4To5(unsigned value)
{
    return int(value << 1 | value >> 3);
}

int widen3To5(unsigned value)
{
    return int(value << 2 | value >> 1);
}

// Colour B: the top 16 bits of the colour word. Bit 15 set: opaque 5-5-5; else 3-4-4-4 ARGB.
Color5554 unpackColorB(unsigned bits)
{
    if (bits & 0x8000)
    {
        return {int((bits >> 10) & 0x1F), int((bits >> 5) & 0x1F), int(bits & 0x1F), 15};
    }
    return {widen4To5((bits >> 8) & 0xF), widen4To5((bits >> 4) & 0xF), widen4To5(bits & 0xF),
            int((bits >> 12) & 7) << 1};
}

// Colour A: the low 16 bits, whose bit 0 is the modulation mode, so blue has one bit less.
Color5554 unpackColorA(unsigned bits)
{
    if (bits & 0x8000)
    {
        return {int((bits >> 10) & 0x1F), int((bits >> 5) & 0x1F), widen4To5((bits >> 1) & 0xF),
                15};
    }
    return {widen4To5((bits >> 8) & 0xF), widen4To5((bits >> 4) & 0xF), widen3To5((bits >> 1) & 7),
            int((bits >> 12) & 7) << 1};
}

// The place of block (x, y) in the data: the bits of y and x interleaved (y lowest) while both
// have bits, then the remaining bits of the longer side.
uint64_t twiddledIndex(unsigned x, unsigned y, unsigned blocksWide, unsigned blocksHigh)
{
    const unsigned shorter = std::min(blocksWide, blocksHigh);
    uint64_t index = 0;
    unsigned shift = 0;
    for (unsigned bit = 1; bit < shorter; bit <<= 1, ++shift)
    {
        index |= uint64_t((y & bit) ? 1 : 0) << (2 * shift);
        index |= uint64_t((x & bit) ? 1 : 0) << (2 * shift + 1);
    }
    const unsigned rest = blocksWide > blocksHigh ? x : y;
    return index | uint64_t(rest >> shift) << (2 * shift);
}

// Modulation of one pixel: a weight of B out of 8, or a note that it is interpolated from its
// neighbours (2-bit mode), and the punch-through flag (4-bit mode, alpha 0).
enum : uint8_t
{
    WEIGHT_MASK = 0x0F,
    PUNCH_THROUGH = 0x10,
    FROM_BOTH_NEIGHBOURS = 0x20,
    FROM_HORIZONTAL_NEIGHBOURS = 0x40,
    FROM_VERTICAL_NEIGHBOURS = 0x80,
};

const uint8_t STANDARD_WEIGHTS[4] = {0, 3, 5, 8};
const uint8_t PUNCH_THROUGH_WEIGHTS[4] = {0, 4, 4 | PUNCH_THROUGH, 8};

class PVRTCLevel
{
public:
    PVRTCLevel(const unsigned char* encoded, int width, int height, bool twoBitMode)
        : _blockWidth(twoBitMode ? 8 : 4)
        , _blocksWide(unsigned(std::max(width / _blockWidth, 2)))
        , _blocksHigh(unsigned(std::max(height / BLOCK_HEIGHT, 2)))
        , _width(int(_blocksWide) * _blockWidth)
        , _height(int(_blocksHigh) * BLOCK_HEIGHT)
        , _colors(size_t(_blocksWide) * _blocksHigh)
        , _modulation(size_t(_width) * size_t(_height))
    {
        for (unsigned y = 0; y < _blocksHigh; ++y)
        {
            for (unsigned x = 0; x < _blocksWide; ++x)
            {
                const unsigned char* block =
                    encoded + 8 * twiddledIndex(x, y, _blocksWide, _blocksHigh);
                const uint32_t modulation = blocks::readLittle32(block);
                const uint32_t colors = blocks::readLittle32(block + 4);
                _colors[y * _blocksWide + x] = {unpackColorA(colors & 0xFFFF),
                                                unpackColorB(colors >> 16)};
                const bool modeBit = colors & 1;
                if (twoBitMode)
                    unpackTwoBitModulation(x, y, modulation, modeBit);
                else
                    unpackFourBitModulation(x, y, modulation, modeBit);
            }
        }
        if (twoBitMode)
            interpolateMissingWeights();
    }

    void decode(int width, int height, unsigned char* out) const
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x, out += 4)
            {
                decodePixel(x, y, out);
            }
        }
    }

private:
    uint8_t& modulationAt(int x, int y) { return _modulation[size_t(y) * size_t(_width) + x]; }
    uint8_t modulationAt(int x, int y) const { return _modulation[size_t(y) * size_t(_width) + x]; }

    // Two bits a pixel, first pixel lowest, rows top first.
    void unpackFourBitModulation(unsigned blockX, unsigned blockY, uint32_t bits, bool punchThrough)
    {
        const uint8_t* weights = punchThrough ? PUNCH_THROUGH_WEIGHTS : STANDARD_WEIGHTS;
        for (int y = 0; y < BLOCK_HEIGHT; ++y)
        {
            for (int x = 0; x < 4; ++x, bits >>= 2)
            {
                modulationAt(int(blockX) * 4 + x, int(blockY) * BLOCK_HEIGHT + y) =
                    weights[bits & 3];
            }
        }
    }

    // Mode bit clear: one bit a pixel, A or B. Set: two bits for each pixel of a checkerboard
    // (those with x + y even), the others interpolated from their neighbours in the way the low
    // bits of the first and eleventh stored values select; those two values keep their high bit.
    void unpackTwoBitModulation(unsigned blockX, unsigned blockY, uint32_t bits, bool interpolated)
    {
        uint8_t missing = FROM_BOTH_NEIGHBOURS;
        if (interpolated)
        {
            if (bits & 1)
                missing =
                    (bits & (1u << 20)) ? FROM_VERTICAL_NEIGHBOURS : FROM_HORIZONTAL_NEIGHBOURS;
            bits = (bits & ~1u) | ((bits >> 1) & 1);
            bits = (bits & ~(1u << 20)) | ((bits >> 1) & (1u << 20));
        }
        for (int y = 0; y < BLOCK_HEIGHT; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                uint8_t& weight = modulationAt(int(blockX) * 8 + x, int(blockY) * BLOCK_HEIGHT + y);
                if (!interpolated)
                {
                    weight = (bits & 1) ? 8 : 0;
                    bits >>= 1;
                }
                else if (((x ^ y) & 1) == 0)
                {
                    weight = STANDARD_WEIGHTS[bits & 3];
                    bits >>= 2;
                }
                else
                {
                    weight = missing;
                }
            }
        }
    }

    void interpolateMissingWeights()
    {
        const std::vector<uint8_t> stored = _modulation;
        auto at = [&](int x, int y) {
            x = (x + _width) % _width;
            y = (y + _height) % _height;
            return int(stored[size_t(y) * size_t(_width) + x] & WEIGHT_MASK);
        };
        for (int y = 0; y < _height; ++y)
        {
            for (int x = 0; x < _width; ++x)
            {
                uint8_t& weight = modulationAt(x, y);
                const int horizontal = at(x - 1, y) + at(x + 1, y);
                const int vertical = at(x, y - 1) + at(x, y + 1);
                if (weight & FROM_BOTH_NEIGHBOURS)
                    weight = uint8_t((horizontal + vertical + 2) / 4);
                else if (weight & FROM_HORIZONTAL_NEIGHBOURS)
                    weight = uint8_t((horizontal + 1) / 2);
                else if (weight & FROM_VERTICAL_NEIGHBOURS)
                    weight = uint8_t((vertical + 1) / 2);
            }
        }
    }

    void decodePixel(int x, int y, unsigned char* out) const
    {
        // Block centres sit half a block in; the pixel takes the four centres around it.
        const int u = x + _width - _blockWidth / 2;
        const int v = y + _height - BLOCK_HEIGHT / 2;
        const unsigned left = unsigned(u / _blockWidth) % _blocksWide;
        const unsigned top = unsigned(v / BLOCK_HEIGHT) % _blocksHigh;
        const unsigned right = (left + 1) % _blocksWide;
        const unsigned bottom = (top + 1) % _blocksHigh;
        const int fx = u % _blockWidth;
        const int fy = v % BLOCK_HEIGHT;
        const int weights[4] = {(_blockWidth - fx) * (BLOCK_HEIGHT - fy), fx * (BLOCK_HEIGHT - fy),
                                (_blockWidth - fx) * fy, fx * fy};
        const BlockColors* corners[4] = {&color(left, top), &color(right, top),
                                         &color(left, bottom), &color(right, bottom)};
        Color5554 a = {0, 0, 0, 0};
        Color5554 b = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
        {
            accumulate(a, corners[i]->a, weights[i]);
            accumulate(b, corners[i]->b, weights[i]);
        }

        const uint8_t modulation = modulationAt(x, y);
        const int weightOfB = modulation & WEIGHT_MASK;
        // The blend carries the interpolation's scale (the block's pixel count) and eighths.
        const int scale = _blockWidth * BLOCK_HEIGHT * 8;
        auto blend = [&](int channelA, int channelB, int channelMax) {
            const int value = channelA * (8 - weightOfB) + channelB * weightOfB;
            return uint8_t((value * 255 + scale * channelMax / 2) / (scale * channelMax));
        };
        out[0] = blend(a.r, b.r, 31);
        out[1] = blend(a.g, b.g, 31);
        out[2] = blend(a.b, b.b, 31);
        out[3] = (modulation & PUNCH_THROUGH) ? 0 : blend(a.a, b.a, 15);
    }

    static void accumulate(Color5554& sum, const Color5554& color, int weight)
    {
        sum.r += color.r * weight;
        sum.g += color.g * weight;
        sum.b += color.b * weight;
        sum.a += color.a * weight;
    }

    const BlockColors& color(unsigned x, unsigned y) const { return _colors[y * _blocksWide + x]; }

    const int _blockWidth;
    const unsigned _blocksWide;
    const unsigned _blocksHigh;
    // The level as the blocks cover it, at least two blocks each way.
    const int _width;
    const int _height;
    std::vector<BlockColors> _colors;
    std::vector<uint8_t> _modulation;
};

} // namespace

uint64_t pvrtcLevelBytes(uint64_t width, uint64_t height, bool twoBitMode)
{
    const uint64_t blocksWide = std::max<uint64_t>(width / (twoBitMode ? 8 : 4), 2);
    const uint64_t blocksHigh = std::max<uint64_t>(height / BLOCK_HEIGHT, 2);
    return blocksWide * blocksHigh * 8;
}

void pvrtcDecompress(const unsigned char* encoded, int width, int height, unsigned char* decoded,
                     bool twoBitMode)
{
    PVRTCLevel(encoded, width, height, twoBitMode).decode(width, height, decoded);
}

} // namespace kite
