// Texture containers of 4 x 4 blocks: ETC1 in PKM files, S3TC (DXT1, DXT3, DXT5) in DDS files and
// ATC in KTX files. None of them says whether its colours are premultiplied; they hold straight
// alpha.

#include "kite/platform/Image.h"

#include "kite/platform/ATITCDecoder.h"
#include "kite/platform/ETC1Decoder.h"
#include "kite/platform/ImageLevels.h"
#include "kite/platform/S3TCDecoder.h"
#include "kite/platform/TextureFormatSupport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace kite {

namespace {

constexpr ssize_t PKM_HEADER_BYTES = 16;
constexpr ssize_t DDS_HEADER_BYTES = 128;
constexpr ssize_t KTX_HEADER_BYTES = 64;

using BlockLevelDecoder = void (*)(const unsigned char*, unsigned char*, int, int, BlockKind);

// A DDS four-character code as text fit for a log line.
std::string printableCode(const unsigned char* code)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
    {
        // The code comes from the file and has no terminator. A byte that does not print becomes
        // '?', so the bytes 'A', 0, 'B', 10 give "A?B?" and cannot cut or break the log line.
        text += std::isprint(code[i]) ? char(code[i]) : '?';
    }
    return text;
}

} // namespace

// What the DDS and KTX readers hand to loadBlockLevels once their headers are read. It borrows the
// file's bytes and is valid only while the caller's data is. It has no default values, so a reader
// must set each field before the call.
struct Image::BlockChain
{
    const char* container;
    const unsigned char* payload; // level 0's first block
    uint64_t payloadLength;
    uint32_t width;
    uint32_t height;
    // At least 1, which both readers ensure. It is an upper bound: the chain also ends after the 1
    // x 1 level, whatever the header claims.
    uint32_t levelCount;
    BlockKind kind;
    // Bytes between the end of one level and the start of the next: 0 in DDS, 4 in KTX, where a
    // size word precedes each level.
    uint64_t gapBetweenLevels;
    bool keepCompressed;
    PixelFormat compressedFormat;
    // Used only when keepCompressed is false; the output is RGBA8888, 4 bytes a pixel.
    BlockLevelDecoder decode;
};

bool Image::initWithETCData(const unsigned char* data, ssize_t dataLen)
{
    if (dataLen < PKM_HEADER_BYTES || !etc1PkmIsValid(data))
        return false;
    const unsigned width = etc1PkmGetWidth(data);
    const unsigned height = etc1PkmGetHeight(data);
    if (!isSizeWithinLimits(width, height))
        return refuseContainer("PKM", "a size of %u x %u is not a texture size", width, height);
    // ETC1 packs 4 x 4 pixels into 8 bytes: 256 x 256 pixels are 64 * 64 blocks, or 32768 bytes.
    // Bytes beyond that are ignored.
    const uint64_t blockBytes = blocks::levelBytes(width, height, 8);
    if (uint64_t(dataLen - PKM_HEADER_BYTES) < blockBytes)
        return refuseContainer("PKM", "it holds %lld bytes of blocks where %llu are needed",
                               static_cast<long long>(dataLen - PKM_HEADER_BYTES),
                               static_cast<unsigned long long>(blockBytes));

    ImageLevels levels;
    // RGB888 without row padding, matching the stride of width * 3 passed to the decoder: 256 x
    // 256 pixels take 196608 bytes.
    const uint64_t decodedBytes = uint64_t(width) * height * 3;
    if (!levels.allocateBlock(decodedBytes))
        return false;
    etc1DecodeImage(data + PKM_HEADER_BYTES, levels.block(), width, height, 3, width * 3);
    if (!levels.addSlice(0, decodedBytes))
        return false;
    adoptLevels(levels, PixelFormat::RGB888, width, height);
    _hasPremultipliedAlpha = false;
    return true;
}

bool Image::initWithS3TCData(const unsigned char* data, ssize_t dataLen)
{
    if (dataLen < DDS_HEADER_BYTES)
        return refuseContainer("DDS", "it is shorter than its %zd-byte header", DDS_HEADER_BYTES);
    const unsigned char* code = data + 84;
    BlockKind kind;
    PixelFormat compressedFormat;
    if (memcmp(code, "DXT1", 4) == 0)
    {
        kind = BlockKind::COLOR;
        compressedFormat = PixelFormat::S3TC_DXT1;
    }
    else if (memcmp(code, "DXT3", 4) == 0)
    {
        kind = BlockKind::EXPLICIT_ALPHA;
        compressedFormat = PixelFormat::S3TC_DXT3;
    }
    else if (memcmp(code, "DXT5", 4) == 0)
    {
        kind = BlockKind::INTERPOLATED_ALPHA;
        compressedFormat = PixelFormat::S3TC_DXT5;
    }
    else
    {
        return refuseContainer("DDS", "its pixel format \"%s\" is not DXT1, DXT3 or DXT5",
                               printableCode(code).c_str());
    }
    BlockChain chain;
    chain.container = "DDS";
    chain.payload = data + DDS_HEADER_BYTES;
    chain.payloadLength = uint64_t(dataLen - DDS_HEADER_BYTES);
    chain.height = blocks::readLittle32(data + 12);
    chain.width = blocks::readLittle32(data + 16);
    // A file without mipmaps may give a count of 0, yet level 0 is still there to read.
    chain.levelCount = std::max<uint32_t>(blocks::readLittle32(data + 28), 1);
    chain.kind = kind;
    chain.gapBetweenLevels = 0;
    chain.keepCompressed = TextureFormatSupport::installed().s3tc;
    chain.compressedFormat = compressedFormat;
    chain.decode = s3tcDecode;
    return loadBlockLevels(chain);
}

bool Image::initWithATITCData(const unsigned char* data, ssize_t dataLen)
{
    if (dataLen < KTX_HEADER_BYTES)
        return refuseContainer("KTX", "it is shorter than its %zd-byte header", KTX_HEADER_BYTES);
    const uint32_t internalFormat = blocks::readLittle32(data + 28);
    const uint32_t depth = blocks::readLittle32(data + 44);
    const uint32_t arrayElements = blocks::readLittle32(data + 48);
    const uint32_t faces = blocks::readLittle32(data + 52);
    const uint32_t keyValueLength = blocks::readLittle32(data + 60);
    // Level 0's blocks follow the key/value data and level 0's 4-byte size word.
    const uint64_t firstLevel = uint64_t(KTX_HEADER_BYTES) + 4 + keyValueLength;
    // The sum is made in 64 bits, so a key/value length near 4 GiB cannot wrap round to a small
    // offset. With 32 bytes of key/value data level 0 starts at 64 + 4 + 32 = 100. An offset equal
    // to the file's length passes here, and loadBlockLevels then refuses level 0 for want of
    // bytes.
    if (firstLevel > uint64_t(dataLen))
        return refuseContainer("KTX", "its key/value data of %u bytes ends past the file",
                               keyValueLength);

    BlockChain chain;
    switch (internalFormat)
    {
    case GL_ATC_RGB_AMD:
        chain.kind = BlockKind::COLOR;
        chain.compressedFormat = PixelFormat::ATC_RGB;
        break;
    case GL_ATC_RGBA_EXPLICIT_ALPHA_AMD:
        chain.kind = BlockKind::EXPLICIT_ALPHA;
        chain.compressedFormat = PixelFormat::ATC_EXPLICIT_ALPHA;
        break;
    case GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD:
        chain.kind = BlockKind::INTERPOLATED_ALPHA;
        chain.compressedFormat = PixelFormat::ATC_INTERPOLATED_ALPHA;
        break;
    default:
        return refuseContainer("KTX", "its internal format 0x%X is not an ATC format",
                               internalFormat);
    }
    // Counts of 0 pass as well as 1, since KTX writes 0 for the depth of a 2D image and for a
    // texture that is not an array.
    if (faces > 1 || arrayElements > 1 || depth > 1)
        return refuseContainer("KTX",
                               "it holds %u faces, %u array elements and a depth of %u "
                               "where one flat image is expected",
                               faces, arrayElements, depth);
    chain.container = "KTX";
    chain.payload = data + firstLevel;
    chain.payloadLength = uint64_t(dataLen) - firstLevel;
    chain.width = blocks::readLittle32(data + 36);
    chain.height = blocks::readLittle32(data + 40);
    // A count of 0 asks for a chain made at load time from the one level stored.
    chain.levelCount = std::max<uint32_t>(blocks::readLittle32(data + 56), 1);
    // Steps over the size word of the next level. The word itself is not read: the lengths are
    // computed from the sides.
    chain.gapBetweenLevels = 4;
    chain.keepCompressed = TextureFormatSupport::installed().atitc;
    chain.decode = atitcDecode;
    return loadBlockLevels(chain);
}

bool Image::loadBlockLevels(const BlockChain& chain)
{
    if (!isSizeWithinLimits(chain.width, chain.height))
        return refuseContainer(chain.container, "a size of %u x %u is not a texture size",
                               chain.width, chain.height);
    // Every level must be whole before any is copied or decoded. Sides halve down to 0, which
    // counts as 1, until both are 0.
    std::vector<LevelPlace> places;
    // Offsets count from the payload's start. An 8 x 2 image has levels of 8 x 2, 4 x 1, 2 x 1 and
    // 1 x 1, so decodedLength becomes (16 + 4 + 2 + 1) * 4 = 92.
    uint64_t offset = 0;
    uint64_t decodedLength = 0;
    for (uint32_t w = chain.width, h = chain.height; places.size() < chain.levelCount && (w || h);
         w >>= 1, h >>= 1)
    {
        if (places.size() == size_t(MAX_MIPMAPS))
            return refuseContainer(chain.container, "it holds more than %d levels", MAX_MIPMAPS);
        const uint32_t levelWidth = std::max<uint32_t>(w, 1);
        const uint32_t levelHeight = std::max<uint32_t>(h, 1);
        const uint64_t length =
            blocks::levelBytes(levelWidth, levelHeight, blocks::blockBytes(chain.kind));
        // After the last stored level the gap can carry offset past payloadLength, so the test
        // adds; payloadLength - offset would wrap round. The sides are limited and the levels are
        // at most MAX_MIPMAPS, so the 64-bit sum cannot overflow.
        if (offset + length > chain.payloadLength)
            return refuseContainer(chain.container, "level %zu of %llu bytes ends past the file",
                                   places.size(), static_cast<unsigned long long>(length));
        places.push_back({offset, length, levelWidth, levelHeight});
        offset += length + chain.gapBetweenLevels;
        decodedLength += uint64_t(levelWidth) * levelHeight * 4;
    }

    ImageLevels levels;
    if (chain.keepCompressed)
    {
        // The levels are copied in one piece with the gaps between them, so each slice keeps its
        // payload offset; anything after the last level is left out. For an 8 x 8 ATC_RGB file of
        // 4 levels the offsets are 0, 36, 48 and 60 and the end is 68. places is not empty here,
        // because the sides and levelCount are at least 1.
        const uint64_t end = places.back().offset + places.back().length;
        if (!levels.allocateBlock(end))
            return false;
        memcpy(levels.block(), chain.payload, size_t(end));
        for (const LevelPlace& place : places)
        {
            if (!levels.addSlice(place.offset, place.length))
                return false;
        }
    }
    else
    {
        if (!levels.allocateBlock(decodedLength))
            return false;
        // Decoded levels lie back to back without the gaps: for 8 x 8 pixels in 4 levels they
        // start at 0, 256, 320 and 336 and take 340 bytes in all.
        uint64_t decodedOffset = 0;
        for (const LevelPlace& place : places)
        {
            const uint64_t length = uint64_t(place.width) * place.height * 4;
            chain.decode(chain.payload + place.offset, levels.block() + decodedOffset,
                         int(place.width), int(place.height), chain.kind);
            if (!levels.addSlice(decodedOffset, length))
                return false;
            decodedOffset += length;
        }
    }
    adoptLevels(levels, chain.keepCompressed ? chain.compressedFormat : PixelFormat::RGBA8888,
                chain.width, chain.height);
    _hasPremultipliedAlpha = false;
    return true;
}

} // namespace kite
