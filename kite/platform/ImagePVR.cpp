// PVR texture files, versions 2 and 3: plain pixels in GPU layouts, PVRTC or ETC1 blocks, usually
// with a chain of levels. Levels the GPU cannot take are decoded here.

#include "kite/platform/Image.h"

#include "kite/platform/BlockDecoding.h"
#include "kite/platform/ETC1Decoder.h"
#include "kite/platform/ImageLevels.h"
#include "kite/platform/PVRTCDecoder.h"
#include "kite/platform/TextureFormatSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kite {

namespace {

// Both versions are read with this header length, and both readers check it before touching any
// field.
constexpr ssize_t PVR_HEADER_BYTES = 52;
constexpr uint32_t PVR_V3_VERSION = 0x03525650;
constexpr uint32_t PVR_V3_PREMULTIPLIED = 2;

template <typename Code>
struct PVRFormat
{
    Code code;
    PixelFormat format;
};

// Matched against the low byte of the file's format word; a code without a row here gets the file
// refused.
const PVRFormat<uint32_t> V2_FORMATS[] = {
    {0x10, PixelFormat::RGBA4444}, {0x11, PixelFormat::RGB5A1},  {0x12, PixelFormat::RGBA8888},
    {0x13, PixelFormat::RGB565},   {0x15, PixelFormat::RGB888},  {0x16, PixelFormat::I8},
    {0x17, PixelFormat::AI88},     {0x18, PixelFormat::PVRTC2A}, {0x19, PixelFormat::PVRTC4A},
    {0x1A, PixelFormat::BGRA8888}, {0x1B, PixelFormat::A8},
};

// Below 2^32 a compressed kind; above, channel letters in the low bytes and their bits above.
const PVRFormat<uint64_t> V3_FORMATS[] = {
    {0, PixelFormat::PVRTC2},
    {1, PixelFormat::PVRTC2A},
    {2, PixelFormat::PVRTC4},
    {3, PixelFormat::PVRTC4A},
    {6, PixelFormat::ETC},
    {0x0808080861726762, PixelFormat::BGRA8888},
    {0x0808080861626772, PixelFormat::RGBA8888},
    {0x0404040461626772, PixelFormat::RGBA4444},
    {0x0105050561626772, PixelFormat::RGB5A1},
    {0x0005060500626772, PixelFormat::RGB565},
    {0x0008080800626772, PixelFormat::RGB888},
    {0x0000000800000061, PixelFormat::A8},
    {0x000000080000006C, PixelFormat::I8},
    {0x000008080000616C, PixelFormat::AI88},
};

template <typename Code, size_t N>
PixelFormat findFormat(const PVRFormat<Code> (&table)[N], Code code)
{
    for (const PVRFormat<Code>& row : table)
    {
        if (row.code == code)
            return row.format;
    }
    return PixelFormat::NONE;
}

// The low word comes first. The bytes 72 67 62 61 08 08 08 08 give 0x0808080861626772, the
// RGBA8888 row above. The high word is widened before the shift, because shifting a 32-bit value
// by 32 is undefined.
uint64_t readLittle64(const unsigned char* p)
{
    return uint64_t(blocks::readLittle32(p)) | uint64_t(blocks::readLittle32(p + 4)) << 32;
}

// Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, but 6 & 5 is 4.
// Zero is rejected by the first test.
bool isPowerOfTwo(uint32_t value)
{
    return value && !(value & (value - 1));
}

bool isPVRTC(PixelFormat format)
{
    return format == PixelFormat::PVRTC4 || format == PixelFormat::PVRTC4A
           || format == PixelFormat::PVRTC2 || format == PixelFormat::PVRTC2A;
}

bool isTwoBitPVRTC(PixelFormat format)
{
    return format == PixelFormat::PVRTC2 || format == PixelFormat::PVRTC2A;
}

// Bytes of one level as the file stores it: PVRTC keeps its two-block minimum each way, ETC1 counts
// partial 4 x 4 blocks whole, plain layouts their pixels.
uint64_t storedLevelBytes(PixelFormat layout, uint64_t width, uint64_t height)
{
    // A 4 x 4 level in four-bit mode is one block by its size but is stored as 2 x 2 blocks, 32
    // bytes. The decoder reads that minimum too, so both sides must agree.
    if (isPVRTC(layout))
        return pvrtcLevelBytes(width, height, isTwoBitPVRTC(layout));
    if (layout == PixelFormat::ETC)
        return blocks::levelBytes(width, height, 8);
    // Rows are counted without padding between them.
    return width * height * uint64_t(pixelFormatInfo(layout)->bpp) / 8;
}

// Decodes an ETC1 level to RGB888 or a PVRTC level to RGBA8888, into a buffer of its own.
bool decodeLevel(ImageLevels& levels, const unsigned char* payload, const LevelPlace& level,
                 PixelFormat layout)
{
    const bool etc = layout == PixelFormat::ETC;
    // Widened before multiplying, so that large sides cannot wrap a 32-bit product.
    const uint64_t pixels = uint64_t(level.width) * level.height;
    // Three bytes a pixel for RGB888, four for RGBA8888: a 16 x 16 level takes 768 or 1024 bytes.
    unsigned char* decoded = levels.addOwnBuffer(pixels * (etc ? 3 : 4));
    if (!decoded)
        return false;
    if (etc)
        etc1DecodeImage(payload + level.offset, decoded, level.width, level.height, 3,
                        level.width * 3);
    else
        pvrtcDecompress(payload + level.offset, int(level.width), int(level.height), decoded,
                        isTwoBitPVRTC(layout));
    return true;
}

} // namespace

// Each reader tests its own signature first and returns false without a message when it is absent,
// so trying them in turn is enough to tell the versions apart.
bool Image::initWithPVRData(const unsigned char* data, ssize_t dataLen)
{
    return initWithPVRv2Data(data, dataLen) || initWithPVRv3Data(data, dataLen);
}

bool Image::initWithPVRv2Data(const unsigned char* data, ssize_t dataLen)
{
    // The length test must come first, since the signature is read from bytes 44 to 47.
    if (dataLen < PVR_HEADER_BYTES || memcmp(data + 44, "PVR!", 4) != 0)
        return false;
    const uint32_t height = blocks::readLittle32(data + 4);
    const uint32_t width = blocks::readLittle32(data + 8);
    const uint32_t code = blocks::readLittle32(data + 16) & 0xFF;
    const uint32_t levelBytes = blocks::readLittle32(data + 20);

    const PixelFormat format = findFormat(V2_FORMATS, code);
    if (format == PixelFormat::NONE)
        return refuseContainer("PVR", "pixel format code 0x%02X is not supported", code);
    // Cannot go negative, as files shorter than the header have already been turned away.
    const uint64_t payloadLength = uint64_t(dataLen - PVR_HEADER_BYTES);
    if (levelBytes > payloadLength)
        return refuseContainer("PVR",
                               "its data length of %u bytes is more than the %llu after the header",
                               levelBytes, static_cast<unsigned long long>(payloadLength));
    // Passes the header's own data length, so bytes after it are ignored. The level count of 0
    // asks for levels to be read until that length is used up.
    if (!loadPVRLevels(data + PVR_HEADER_BYTES, levelBytes, format, width, height, 0))
        return false;
    // Taken from the global setting rather than the file, and only once the levels have loaded.
    _hasPremultipliedAlpha = getPVRImagesHavePremultipliedAlpha();
    return true;
}

bool Image::initWithPVRv3Data(const unsigned char* data, ssize_t dataLen)
{
    if (dataLen < PVR_HEADER_BYTES || blocks::readLittle32(data) != PVR_V3_VERSION)
        return false;
    const uint32_t flags = blocks::readLittle32(data + 4);
    const uint64_t pixelFormat = readLittle64(data + 8);
    const uint32_t height = blocks::readLittle32(data + 24);
    const uint32_t width = blocks::readLittle32(data + 28);
    // A stored count of 0 is raised to 1, because loadPVRLevels() takes 0 to mean "until the data
    // ends".
    const uint32_t levelCount = std::max<uint32_t>(blocks::readLittle32(data + 44), 1);
    const uint32_t metadataLength = blocks::readLittle32(data + 48);

    const PixelFormat format = findFormat(V3_FORMATS, pixelFormat);
    if (format == PixelFormat::NONE)
        return refuseContainer("PVR", "pixel format 0x%016llX is not supported",
                               static_cast<unsigned long long>(pixelFormat));
    const uint64_t afterHeader = uint64_t(dataLen - PVR_HEADER_BYTES);
    if (metadataLength > afterHeader)
        return refuseContainer(
            "PVR", "its metadata length of %u bytes is more than the %llu after the header",
            metadataLength, static_cast<unsigned long long>(afterHeader));
    if (levelCount > MAX_MIPMAPS)
        return refuseContainer("PVR", "its %u levels are more than %d", levelCount, MAX_MIPMAPS);
    // Metadata is skipped unread. In a 100-byte file with 12 bytes of it, 48 bytes follow the
    // header and 36 are left for levels; the check above keeps this subtraction from wrapping.
    if (!loadPVRLevels(data + PVR_HEADER_BYTES + metadataLength, afterHeader - metadataLength,
                       format, width, height, levelCount))
        return false;
    // The flag can only switch this on; when it is clear, the member keeps the value it had.
    if (flags & PVR_V3_PREMULTIPLIED)
        _hasPremultipliedAlpha = true;
    return true;
}

bool Image::loadPVRLevels(const unsigned char* payload, uint64_t payloadLength,
                          PixelFormat tableFormat, uint32_t width, uint32_t height,
                          uint32_t levelCount)
{
    if (tableFormat == PixelFormat::BGRA8888 && !TextureFormatSupport::installed().bgra8888)
        return refuseContainer("PVR", "the GPU takes no BGRA8888 pixels");
    if (!isSizeWithinLimits(width, height))
        return refuseContainer("PVR", "a size of %u x %u is not a texture size", width, height);
    const PixelFormat format = getDevicePixelFormat(tableFormat);
    // PVRTC is decoded only when the device format comes back as RGBA8888, while ETC1 is decoded
    // in every case.
    const bool decodePVRTC = isPVRTC(tableFormat) && format == PixelFormat::RGBA8888;
    const bool decodeETC = tableFormat == PixelFormat::ETC;
    // The decoder finds blocks by interleaving the bits of x and y, which fills the data without
    // gaps only for power-of-two sides. At 24 x 24 in four-bit mode there are 36 blocks, yet block
    // (5, 5) would be looked up at index 51. PVRTC passed on undecoded skips this test.
    if (decodePVRTC && !(isPowerOfTwo(width) && isPowerOfTwo(height)))
        return refuseContainer("PVR", "PVRTC of %u x %u needs power-of-two sides to be decoded",
                               width, height);

    // Every level must be whole before any is copied or decoded.
    std::vector<LevelPlace> chain;
    uint64_t offset = 0;
    uint32_t w = width;
    uint32_t h = height;
    // With a count, exactly that many levels are read and later bytes are ignored. Without one,
    // the levels must end exactly at the payload's end: 84 bytes of 4 x 4 RGBA8888 split into 64,
    // 16 and 4, whereas 83 would be refused at the third level.
    while (levelCount ? chain.size() < levelCount : offset < payloadLength)
    {
        // Only reached when no count was given, since the version 3 reader has already limited its
        // count.
        if (chain.size() == size_t(MAX_MIPMAPS))
            return refuseContainer("PVR", "its data holds more than %d levels", MAX_MIPMAPS);
        const uint64_t length = storedLevelBytes(tableFormat, w, h);
        if (offset + length > payloadLength)
            return refuseContainer("PVR",
                                   "level %zu of %llu bytes ends past the %llu bytes of data",
                                   chain.size(), static_cast<unsigned long long>(length),
                                   static_cast<unsigned long long>(payloadLength));
        chain.push_back({offset, length, w, h});
        offset += length;
        // Sides halve rounding down but stop at 1, so 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
        w = std::max<uint32_t>(w >> 1, 1);
        h = std::max<uint32_t>(h >> 1, 1);
    }
    // Happens when no count was given and the payload is empty.
    if (chain.empty())
        return refuseContainer("PVR", "it holds no level");

    // Local, so that each early return below frees the levels gathered so far.
    ImageLevels levels;
    const bool decode = decodePVRTC || decodeETC;
    if (!decode)
    {
        // By now offset is the sum of all level lengths, so one copy takes the whole chain and the
        // offsets in it hold for the block as well.
        if (!levels.allocateBlock(offset))
            return false;
        memcpy(levels.block(), payload, size_t(offset));
    }
    // Levels go in largest first, and release() relies on that order to return level 0 as the
    // image's data.
    for (const LevelPlace& level : chain)
    {
        const bool added = decode ? decodeLevel(levels, payload, level, tableFormat)
                                  : levels.addSlice(level.offset, level.length);
        if (!added)
            return false;
    }
    adoptLevels(levels, format, width, height);
    return true;
}

} // namespace kite
