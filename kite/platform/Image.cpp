/*
 * Turns image bytes from a file or from memory into pixels or texture levels. Data is unwrapped
 * from its compression if it has one, then loadDecodedBuffer picks a decoder by signature and
 * falls back to TGA. Whatever is loaded ends up in the same members, and _unpack records how that
 * memory has to be freed. The size limits are shared by all threads, and a SideLimitScope narrows
 * the side limit for its own thread.
 */
#include "kite/platform/Image.h"

#include "kite/platform/ETC1Decoder.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/ImageLevels.h"
#include "kite/platform/TGAlib.h"
#include "kite/platform/TextureFormatSupport.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ZipUtils.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kite {

namespace {

// Atomic, as images are loaded on a loader thread too. Zero or less means that no limit was
// gathered, and largestSide then uses DEFAULT_MAX_SIDE.
std::atomic<int> maxTextureSize{0};
std::atomic<int64_t> maxPixels{Image::DEFAULT_MAX_PIXELS};
std::atomic<bool> pvrImagesHavePremultipliedAlpha{false};

bool startsWith(const unsigned char* data, ssize_t length, const char* prefix, size_t prefixLength)
{
    // The length is compared first, so memcmp does not read past a short buffer.
    return length >= ssize_t(prefixLength) && memcmp(data, prefix, prefixLength) == 0;
}

// Looks only at signatures, so a recognised format may still fail to decode. The length check in
// front of each comparison covers the bytes it reads and has to grow with them.
Image::Format detectFormat(const unsigned char* data, ssize_t length)
{
    static const unsigned char PNG_SIGNATURE[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (length > 8 && memcmp(data, PNG_SIGNATURE, 8) == 0)
    {
        return Image::Format::PNG;
    }
    if (length > 4 && data[0] == 0xFF && data[1] == 0xD8)
    {
        return Image::Format::JPG;
    }
    if (length > 4 && (memcmp(data, "II\x2A\x00", 4) == 0 || memcmp(data, "MM\x00\x2A", 4) == 0))
    {
        return Image::Format::TIFF;
    }
    if (length > 12 && memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WEBP", 4) == 0)
    {
        return Image::Format::WEBP;
    }
    // The older PVR header carries its tag at byte 44 and the version 3 header at byte 0; both
    // headers are 52 bytes long.
    if (length >= 52 && (memcmp(data + 44, "PVR!", 4) == 0 || memcmp(data, "PVR\x03", 4) == 0))
    {
        return Image::Format::PVR;
    }
    if (length >= 16 && etc1PkmIsValid(data))
    {
        return Image::Format::ETC;
    }
    if (startsWith(data, length, "DDS", 3))
    {
        return Image::Format::S3TC;
    }
    // The KTX identifier begins with a byte that is not a letter, so the letters are compared from
    // offset 1.
    if (length >= 4 && memcmp(data + 1, "KTX", 3) == 0)
    {
        return Image::Format::ATITC;
    }
    return Image::Format::UNRECOGNIZED;
}

// TGA's 16-bit words are A1R5G5B5; GL's RGB5A1 wants R5G5B5A1. Without alpha bits in the
// descriptor every pixel is opaque.
void convertTGA16ToRGB5A1(unsigned char* pixels, size_t pixelCount, bool hasAlphaBit)
{
    for (size_t i = 0; i < pixelCount; ++i)
    {
        unsigned char* p = pixels + i * 2;
        // TGA stores its words low byte first, so they are joined by hand and the result does not
        // depend on the host's byte order.
        const unsigned word = unsigned(p[0]) | (unsigned(p[1]) << 8);
        const unsigned red = (word >> 10) & 0x1F;
        const unsigned green = (word >> 5) & 0x1F;
        const unsigned blue = word & 0x1F;
        const unsigned alpha = hasAlphaBit ? (word >> 15) & 1 : 1;
        // Each colour moves up one bit to make room for alpha at the bottom: pure red 0x7C00
        // without alpha bits becomes 31 << 11 | 1 = 0xF801.
        const uint16_t converted = uint16_t((red << 11) | (green << 6) | (blue << 1) | alpha);
        // Written in the host's byte order, which is how GL reads packed 16-bit pixels; memcpy
        // also avoids an unaligned store.
        memcpy(p, &converted, sizeof converted);
    }
}

} // namespace

Image::Image() = default;

Image::~Image()
{
    releasePixels();
}

void Image::setMaxTextureSize(int size)
{
    maxTextureSize.store(size);
}

int Image::getMaxTextureSize()
{
    return maxTextureSize.load();
}

namespace {

// The side limit of the innermost SideLimitScope on this thread; 0 when none is open.
thread_local int scopedSideLimit = 0;

// Gives the stricter of the shared limit and this thread's scope: with 4096 gathered and a scope
// of 1024 the result is 1024. A scope above the shared limit has no effect.
int64_t largestSide()
{
    const int gathered = Image::getMaxTextureSize();
    const int64_t largest = gathered > 0 ? gathered : Image::DEFAULT_MAX_SIDE;
    return scopedSideLimit > 0 ? std::min<int64_t>(largest, scopedSideLimit) : largest;
}

} // namespace

// A positive limit inside an open scope can only tighten it: 512 within 1024 gives 512, while 2048
// within 1024 stays 1024.
Image::SideLimitScope::SideLimitScope(int maxSide)
    : _previous(scopedSideLimit)
{
    scopedSideLimit = _previous > 0 ? std::min(_previous, maxSide) : maxSide;
}

Image::SideLimitScope::~SideLimitScope()
{
    // Simply puts the saved value back, so scopes have to end in reverse order and on the thread
    // that opened them.
    scopedSideLimit = _previous;
}

void Image::setMaxPixels(int64_t pixels)
{
    maxPixels.store(pixels);
}

int64_t Image::getMaxPixels()
{
    return maxPixels.load();
}

bool Image::isSizeWithinLimits(int64_t width, int64_t height)
{
    const int64_t largest = largestSide();
    // The sides are checked before the product, so the multiplication only sees positive sides
    // that are already within the limit.
    return width > 0 && height > 0 && width <= largest && height <= largest
           && width * height <= getMaxPixels();
}

bool Image::isSizeAcceptable(int64_t width, int64_t height, std::string* refusal)
{
    if (isSizeWithinLimits(width, height))
    {
        return true;
    }
    char reason[160];
    snprintf(reason, sizeof reason,
             "a size of %lld x %lld is refused (sides from 1 to %lld, at most %lld pixels)",
             static_cast<long long>(width), static_cast<long long>(height),
             static_cast<long long>(largestSide()), static_cast<long long>(getMaxPixels()));
    // A caller that passes `refusal` gets the reason and does the logging itself, so it can name
    // the file and one refused image gives one line.
    if (refusal)
    {
        *refusal = reason;
    }
    else
    {
        log("Image: %s", reason);
    }
    return false;
}

void Image::setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    pvrImagesHavePremultipliedAlpha.store(haveAlphaPremultiplied);
}

bool Image::getPVRImagesHavePremultipliedAlpha()
{
    return pvrImagesHavePremultipliedAlpha.load();
}

bool Image::initWithImageFile(const std::string& path)
{
    // Stays set after loading, because later log lines name the file through it.
    _filePath = FileUtils::holdInstance()->fullPathForFilename(path);
    if (_filePath.empty())
    {
        logNoSuchFile(path);
        return false;
    }
    return initWithFileAtFilePath();
}

void Image::logNoSuchFile(const std::string& path)
{
    log("Image: cannot read %s: no such file", path.c_str());
}

bool Image::initWithImageFileThreadSafe(const std::string& fullPath)
{
    // Takes a path that is already resolved and skips the lookup done by initWithImageFile.
    _filePath = fullPath;
    return initWithFileAtFilePath();
}

bool Image::initWithFileAtFilePath()
{
    // The loader thread reads here: the hold keeps the file utilities alive should a script
    // destroy them meanwhile.
    FileReader::Kind kind = FileReader::Kind::Missing;
    Data bytes = FileUtils::holdInstance()->readDataFromFile(_filePath, &kind);
    if (bytes.isNull())
    {
        FileReader::logWhyNoBytes(kind, "Image: cannot read %s", _filePath.c_str());
        return false;
    }
    return initWithImageData(bytes.getBytes(), bytes.getSize());
}

// Removes at most one layer of compression here and passes the result on; data that is not wrapped
// is decoded in place without a copy.
bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0)
    {
        return false;
    }
    // Any image may come wrapped in a KTZ container or gzip.
    unsigned char* unwrapped = nullptr;
    ssize_t unwrappedLen = 0;
    if (ZipUtils::isKTZBuffer(data, dataLen))
    {
        unwrappedLen = ZipUtils::inflateKTZBuffer(data, dataLen, &unwrapped);
    }
    else if (ZipUtils::isGZipBuffer(data, dataLen))
    {
        unwrappedLen = ZipUtils::inflateMemory(data, dataLen, &unwrapped);
    }
    else
    {
        return loadDecodedBuffer(data, dataLen);
    }
    bool loaded = false;
    if (unwrapped && unwrappedLen > 0)
    {
        loaded = loadDecodedBuffer(unwrapped, unwrappedLen);
    }
    else
    {
        log("Image: the compressed image data%s could not be inflated", fromFile().c_str());
    }
    // Decoders have to copy what they keep, because the inflated buffer goes as soon as they
    // return. After a failed inflation the pointer may still be null, which free accepts.
    free(unwrapped);
    return loaded;
}

std::string Image::fromFile() const
{
    return _filePath.empty() ? std::string() : " from " + _filePath;
}

bool Image::loadDecodedBuffer(const unsigned char* data, ssize_t dataLen)
{
    // A reason left by an earlier load on the same object must not appear in this load's log line.
    _problem.clear();
    _fileType = detectFormat(data, dataLen);
    const char* kind = nullptr;
    bool decoded = false;
    switch (_fileType)
    {
    case Format::PNG:
        kind = "PNG";
        decoded = initWithPngData(data, dataLen);
        break;
    case Format::JPG:
        kind = "JPEG";
        decoded = initWithJpgData(data, dataLen);
        break;
    case Format::TIFF:
        kind = "TIFF";
        decoded = initWithTiffData(data, dataLen);
        break;
    case Format::WEBP:
        kind = "WebP";
        decoded = initWithWebpData(data, dataLen);
        break;
    // The texture containers log their own refusals.
    case Format::PVR:
        return initWithPVRData(data, dataLen);
    case Format::ETC:
        return initWithETCData(data, dataLen);
    case Format::S3TC:
        return initWithS3TCData(data, dataLen);
    case Format::ATITC:
        return initWithATITCData(data, dataLen);
    default:
        // TGA has no signature at its start, so unrecognised data is tried as TGA and reported as
        // unknown only if that does not parse.
        return initWithTGABuffer(data, dataLen);
    }
    // Some libraries fail without a word, others say why: every broken file gets one line of its
    // own, with the reason when there is one.
    if (!decoded)
    {
        log("Image: the %s data could not be decoded%s%s%s", kind, fromFile().c_str(),
            _problem.empty() ? "" : ": ", _problem.c_str());
    }
    return decoded;
}

bool Image::initWithTGABuffer(const unsigned char* data, ssize_t dataLen)
{
    TGAImage* tga = tgaLoadBuffer(data, dataLen);
    const bool parsed = tga && tga->status == TGAImage::OK;
    // A TGA record the image cannot take has said why.
    const bool loaded = parsed && initWithTGAData(tga);
    if (!parsed)
    {
        log("Image: unrecognised image data%s", fromFile().c_str());
    }
    tgaDestroy(tga);
    return loaded;
}

// Takes over the record's pixel buffer instead of copying it, so that buffer must be one that free
// can release. On refusal the record keeps its pixels and those already held by this image are
// untouched.
bool Image::initWithTGAData(TGAImage* tga)
{
    PixelFormat format = PixelFormat::NONE;
    // Types 2 and 10 are true colour, plain and run-length encoded; type 3 is plain greyscale.
    if (tga->type == 2 || tga->type == 10)
    {
        format = tga->pixelDepth == 32   ? PixelFormat::RGBA8888
                 : tga->pixelDepth == 24 ? PixelFormat::RGB888
                 : tga->pixelDepth == 16 ? PixelFormat::RGB5A1
                                         : PixelFormat::NONE;
    }
    else if (tga->type == 3 && tga->pixelDepth == 8)
    {
        format = PixelFormat::I8;
    }
    if (format == PixelFormat::NONE || !tga->imageData)
    {
        log("Image: TGA of type %d and %d bits per pixel is not supported%s", tga->type,
            tga->pixelDepth, fromFile().c_str());
        return false;
    }
    std::string refusal;
    if (!isSizeAcceptable(tga->width, tga->height, &refusal))
    {
        log("Image: the TGA data%s is refused: %s", fromFile().c_str(), refusal.c_str());
        return false;
    }
    // The record keeps its rows bottom-first; textures take them top-first like every other image.
    if (!tga->flipped && !tgaReverseRows(tga))
    {
        return false;
    }
    tga->flipped = 1;
    const size_t pixelCount = size_t(tga->width) * size_t(tga->height);
    if (format == PixelFormat::RGB5A1)
    {
        convertTGA16ToRGB5A1(tga->imageData, pixelCount, tga->attributeBits > 0);
    }

    free(_data);
    _renderFormat = format;
    _width = tga->width;
    _height = tga->height;
    _data = tga->imageData;
    // The image owns the pixels now, so the record must not lead tgaDestroy to them.
    tga->imageData = nullptr;
    // The depth is a whole number of bytes for each accepted format: 100 x 50 pixels of 16 bits
    // take 5000 * 2 = 10000 bytes.
    _dataLen = ssize_t(pixelCount * (tga->pixelDepth / 8));
    // Replaces the UNRECOGNIZED that detectFormat left, now that the data has proved to be TGA.
    _fileType = Format::TGA;
    _hasPremultipliedAlpha = false;
    return true;
}

// Copies RGBA8888 pixels of four bytes each, so 100 x 50 needs 20000 bytes. Longer data is
// accepted and its tail ignored; shorter data is refused before the pixels already held are
// released.
bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                            int bitsPerComponent, bool preMulti)
{
    if (!data || !isSizeAcceptable(width, height))
    {
        return false;
    }
    // Widened before the multiplication, since the product of two int sides and 4 may not fit an
    // int.
    const int64_t length = int64_t(width) * height * 4;
    if (dataLen < length)
    {
        log("Image: raw data of %lld bytes is shorter than %d x %d pixels",
            static_cast<long long>(dataLen), width, height);
        return false;
    }
    // The old pixels are released first, so `data` must not point into them.
    if (!allocatePixels(length))
    {
        log("Image: %s", _problem.c_str());
        return false;
    }
    memcpy(_data, data, size_t(length));
    _width = width;
    _height = height;
    _hasPremultipliedAlpha = preMulti;
    _renderFormat = PixelFormat::RGBA8888;
    return true;
}

// Replaces whatever the image holds with one uninitialised block. On failure the image is left
// without pixels and _problem holds the reason, which the caller logs.
bool Image::allocatePixels(int64_t length)
{
    releasePixels();
    // Half of SIZE_MAX is the most the signed _dataLen can hold.
    if (length <= 0 || uint64_t(length) > SIZE_MAX / 2
        || !(_data = static_cast<unsigned char*>(malloc(size_t(length)))))
    {
        _problem = "cannot allocate " + std::to_string(length) + " bytes of pixels";
        return false;
    }
    _dataLen = ssize_t(length);
    return true;
}

// With _unpack set, each level is a new[] block of its own; otherwise only the malloc block in
// _data is freed and the level addresses are dropped. Everything is reset afterwards, so a second
// call does nothing more. Size and format keep their old values.
void Image::releasePixels()
{
    if (_unpack)
    {
        for (int i = 0; i < _numberOfMipmaps; ++i)
        {
            delete[] _mipmaps[i].address;
        }
    }
    else
    {
        free(_data);
    }
    _data = nullptr;
    _dataLen = 0;
    _unpack = false;
    // Cleared only after the loop above, which needs both the addresses and the count.
    std::fill(std::begin(_mipmaps), std::end(_mipmaps), MipmapInfo());
    _numberOfMipmaps = 0;
}

void Image::adoptLevels(ImageLevels& levels, PixelFormat format, uint32_t width, uint32_t height)
{
    releasePixels();
    // Has to match how the levels were allocated, because releasePixels chooses between delete[]
    // and free by it. It is set after the old pixels are released, which still need the old value.
    _unpack = levels.ownsEachLevel();
    const std::vector<ImageLevels::Level> released = levels.release(&_data, &_dataLen);
    for (const ImageLevels::Level& level : released)
    {
        // releasePixels has set the count to 0, so the levels fill the table from its first entry
        // in the order they were released.
        _mipmaps[_numberOfMipmaps].address = level.address;
        _mipmaps[_numberOfMipmaps].len = level.length;
        ++_numberOfMipmaps;
    }
    _renderFormat = format;
    _width = int(width);
    _height = int(height);
}

// Returns false in every case, so that a container reader can log and fail in one return
// statement. A reason longer than 255 characters is cut.
bool Image::refuseContainer(const char* kind, const char* reasonFormat, ...)
{
    char reason[256];
    va_list arguments;
    va_start(arguments, reasonFormat);
    vsnprintf(reason, sizeof reason, reasonFormat, arguments);
    va_end(arguments);
    log("Image: the %s file %s is refused: %s", kind,
        _filePath.empty() ? "(from memory)" : _filePath.c_str(), reason);
    return false;
}

PixelFormat Image::getDevicePixelFormat(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A:
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A:
        // Without PVRTC support the texture needs unpacked pixels, and RGBA8888 has room for the
        // alpha these formats can carry.
        return TextureFormatSupport::installed().pvrtc ? format : PixelFormat::RGBA8888;
    case PixelFormat::ETC:
        // Applies whatever the device supports; ETC1 has no alpha channel, so three bytes per
        // pixel are enough.
        return PixelFormat::RGB888;
    default:
        return format;
    }
}

// Expects four-byte pixels with alpha last. It may run only once per set of pixels, since each run
// scales the colours again.
void Image::premultiplyAlpha()
{
    for (ssize_t i = 0; i + 3 < _dataLen; i += 4)
    {
        unsigned char* pixel = _data + i;
        const unsigned alpha = pixel[3];
        for (int c = 0; c < 3; ++c)
        {
            // Adding 1 to alpha lets a shift replace the division and keeps opaque pixels exact:
            // 200 at alpha 255 stays 200 * 256 >> 8 = 200, at alpha 127 it becomes 200 * 128 >> 8
            // = 100, and at alpha 0 it becomes 0.
            pixel[c] = static_cast<unsigned char>((pixel[c] * (alpha + 1)) >> 8);
        }
    }
    _hasPremultipliedAlpha = true;
}

int Image::getBitPerPixel() const
{
    const PixelFormatInfo* info = pixelFormatInfo(_renderFormat);
    // A format without a table entry gives 0 here, and false in hasAlpha and isCompressed.
    return info ? info->bpp : 0;
}

bool Image::hasAlpha() const
{
    const PixelFormatInfo* info = pixelFormatInfo(_renderFormat);
    return info && info->alpha;
}

bool Image::isCompressed() const
{
    const PixelFormatInfo* info = pixelFormatInfo(_renderFormat);
    return info && info->compressed;
}

} // namespace kite
