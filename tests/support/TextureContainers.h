#pragma once

// Test-only writers of texture containers: given blocks (or pixels) and header fields go into PVR
// version 2 and 3, PKM, DDS and KTX files. Every header field can be set, malformed ones included.

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kite::test {

using ContainerBytes = std::vector<unsigned char>;

inline void putLittle32(ContainerBytes& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

inline void putBig16(ContainerBytes& bytes, size_t offset, unsigned value)
{
    bytes[offset] = static_cast<unsigned char>(value >> 8);
    bytes[offset + 1] = static_cast<unsigned char>(value);
}

inline ContainerBytes withPayload(ContainerBytes header, const ContainerBytes& payload)
{
    header.insert(header.end(), payload.begin(), payload.end());
    return header;
}

// Random bytes from a fixed seed, so every run sees the same blocks.
inline ContainerBytes randomBlocks(size_t bytes, uint32_t seed = 29)
{
    std::mt19937 generator(seed);
    ContainerBytes out(bytes);
    for (unsigned char& byte : out)
        byte = static_cast<unsigned char>(generator());
    return out;
}

struct PvrV2Fields
{
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t formatCode = 0x12;
    std::optional<uint32_t> dataLength; // the payload's size when unset
    const char* tag = "PVR!";
};

inline ContainerBytes pvrV2File(const PvrV2Fields& fields, const ContainerBytes& payload)
{
    ContainerBytes header(52, 0);
    putLittle32(header, 0, 52);
    putLittle32(header, 4, fields.height);
    putLittle32(header, 8, fields.width);
    putLittle32(header, 16, fields.formatCode);
    putLittle32(header, 20, fields.dataLength.value_or(uint32_t(payload.size())));
    memcpy(&header[44], fields.tag, 4);
    return withPayload(header, payload);
}

struct PvrV3Fields
{
    uint32_t flags = 0;
    uint64_t pixelFormat = 0x0808080861626772; // RGBA8888
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t mipmapCount = 1;
    uint32_t metadataLength = 0;
};

inline ContainerBytes pvrV3File(const PvrV3Fields& fields, const ContainerBytes& payload)
{
    ContainerBytes header(52, 0);
    putLittle32(header, 0, 0x03525650);
    putLittle32(header, 4, fields.flags);
    putLittle32(header, 8, uint32_t(fields.pixelFormat));
    putLittle32(header, 12, uint32_t(fields.pixelFormat >> 32));
    putLittle32(header, 24, fields.height);
    putLittle32(header, 28, fields.width);
    putLittle32(header, 44, fields.mipmapCount);
    putLittle32(header, 48, fields.metadataLength);
    return withPayload(header, payload);
}

struct PkmFields
{
    unsigned width = 4;
    unsigned height = 4;
    std::optional<unsigned> paddedWidth; // rounded up to 4 when unset
    std::optional<unsigned> paddedHeight;
    unsigned format = 0;
};

inline ContainerBytes pkmFile(const PkmFields& fields, const ContainerBytes& blocks)
{
    ContainerBytes header(16, 0);
    memcpy(&header[0], "PKM 10", 6);
    putBig16(header, 6, fields.format);
    putBig16(header, 8, fields.paddedWidth.value_or((fields.width + 3) / 4 * 4));
    putBig16(header, 10, fields.paddedHeight.value_or((fields.height + 3) / 4 * 4));
    putBig16(header, 12, fields.width);
    putBig16(header, 14, fields.height);
    return withPayload(header, blocks);
}

struct DdsFields
{
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t mipmapCount = 1;
    const char* fourCC = "DXT1";
};

inline ContainerBytes ddsFile(const DdsFields& fields, const ContainerBytes& levels)
{
    ContainerBytes header(128, 0);
    memcpy(&header[0], "DDS ", 4);
    putLittle32(header, 4, 124);
    putLittle32(header, 12, fields.height);
    putLittle32(header, 16, fields.width);
    putLittle32(header, 28, fields.mipmapCount);
    memcpy(&header[84], fields.fourCC, 4);
    return withPayload(header, levels);
}

struct KtxFields
{
    uint32_t internalFormat = 0x8C92; // ATC RGB
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t depth = 0;
    uint32_t arrayElements = 0;
    uint32_t faces = 1;
    uint32_t keyValueLength = 0;
};

// The levels go in as given, each preceded by its 4-byte size word; the mipmap count is the number
// of levels unless set.
inline ContainerBytes ktxFile(const KtxFields& fields, const std::vector<ContainerBytes>& levels,
                              std::optional<uint32_t> mipmapCount = std::nullopt)
{
    static const unsigned char IDENTIFIER[12] = {0xAB, 'K',  'T',  'X',  ' ',  '1',
                                                 '1',  0xBB, '\r', '\n', 0x1A, '\n'};
    ContainerBytes bytes(64, 0);
    memcpy(&bytes[0], IDENTIFIER, 12);
    putLittle32(bytes, 12, 0x04030201);
    putLittle32(bytes, 28, fields.internalFormat);
    putLittle32(bytes, 36, fields.width);
    putLittle32(bytes, 40, fields.height);
    putLittle32(bytes, 44, fields.depth);
    putLittle32(bytes, 48, fields.arrayElements);
    putLittle32(bytes, 52, fields.faces);
    putLittle32(bytes, 56, mipmapCount.value_or(uint32_t(levels.size())));
    putLittle32(bytes, 60, fields.keyValueLength);
    bytes.resize(64 + (fields.keyValueLength < 4096 ? fields.keyValueLength : 0), 0);
    for (const ContainerBytes& level : levels)
    {
        const size_t at = bytes.size();
        bytes.resize(at + 4);
        putLittle32(bytes, at, uint32_t(level.size()));
        bytes.insert(bytes.end(), level.begin(), level.end());
    }
    return bytes;
}

// A PVRTC block: modulation word, then colour A (15 bits over the mode bit) and colour B (16 bits).
// Opaque colours are 5-5-5 (A's blue keeps its top 4 bits).
inline ContainerBytes pvrtcBlock(uint32_t modulation, unsigned red5A, unsigned green5A,
                                 unsigned blue5A, unsigned red5B, unsigned green5B, unsigned blue5B,
                                 bool modeBit = false)
{
    const uint32_t colorA =
        0x8000u | red5A << 10 | green5A << 5 | (blue5A >> 1) << 1 | (modeBit ? 1u : 0u);
    const uint32_t colorB = 0x8000u | red5B << 10 | green5B << 5 | blue5B;
    ContainerBytes block(8);
    putLittle32(block, 0, modulation);
    putLittle32(block, 4, colorA | colorB << 16);
    return block;
}

// The place of PVRTC block (x, y) among blocksWide x blocksHigh: x and y bits interleaved, y lowest,
// then the rest of the longer side.
inline size_t pvrtcTwiddle(unsigned x, unsigned y, unsigned blocksWide, unsigned blocksHigh)
{
    const unsigned shorter = blocksWide < blocksHigh ? blocksWide : blocksHigh;
    size_t index = 0;
    unsigned shift = 0;
    for (unsigned bit = 1; bit < shorter; bit <<= 1, ++shift)
        index |= size_t((y & bit) != 0) << (2 * shift) | size_t((x & bit) != 0) << (2 * shift + 1);
    return index | size_t((blocksWide > blocksHigh ? x : y) >> shift) << (2 * shift);
}

} // namespace kite::test
