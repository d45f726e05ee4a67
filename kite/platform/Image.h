#pragma once

#include "kite/platform/PixelFormat.h"
#include "kite/runtime/Ref.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace kite {

class ImageLevels;
struct TGAImage;

// The pixels of an image file (or the levels of a compressed texture) with the pixel format in
// which they are to be uploaded. Images may be made and decoded on the texture loader thread;
// each is used by one thread at a time.
class Image : public Ref
{
public:
    enum class Format
    {
        JPG,
        PNG,
        TIFF,
        WEBP,
        PVR,
        ETC,
        S3TC,
        ATITC,
        TGA,
        RAW_DATA,
        UNRECOGNIZED,
    };

    static constexpr int MAX_MIPMAPS = 16;
    // The largest side accepted while no maximum texture size has been gathered.
    static constexpr int DEFAULT_MAX_SIDE = 16384;

    Image();
    ~Image() override;

    bool initWithImageFile(const std::string& path);
    // The line of an image whose path names no file, for whoever finds that before reading it.
    static void logNoSuchFile(const std::string& path);
    // For the texture loader thread: the path is already full.
    bool initWithImageFileThreadSafe(const std::string& fullPath);
    bool initWithImageData(const unsigned char* data, ssize_t dataLen);
    // RGBA8888 pixels; bitsPerComponent is not used.
    bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                         int bitsPerComponent, bool preMulti = false);
    // Takes over the record's pixels on success (the caller still destroys the record).
    bool initWithTGAData(TGAImage* tgaData);

    unsigned char* getData() const { return _data; }
    ssize_t getDataLen() const { return _dataLen; }
    Format getFileType() const { return _fileType; }
    PixelFormat getRenderFormat() const { return _renderFormat; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    int getNumberOfMipmaps() const { return _numberOfMipmaps; }
    MipmapInfo* getMipmaps() { return _mipmaps; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    const std::string& getFilePath() const { return _filePath; }
    // Whether the levels were decoded in software one by one, each owning its buffer (data is then
    // level 0).
    bool isUnpacked() const { return _unpack; }

    int getBitPerPixel() const;
    bool hasAlpha() const;
    bool isCompressed() const;

    // Writes PNG when the lower-cased path contains ".png", otherwise JPEG. Only RGBA8888 and
    // RGB888 images are saved; the path is used as given.
    bool saveToFile(const std::string& filename, bool isToRGB = true) const;

    static void setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);
    // Whether version 2 PVR files hold premultiplied colours (they cannot say so themselves).
    static bool getPVRImagesHavePremultipliedAlpha();
    // The format in which a texture file's pixels reach the GPU: PVRTC becomes RGBA8888 where the
    // GPU lacks it, ETC always becomes RGB888 (this platform decodes ETC1 itself).
    static PixelFormat getDevicePixelFormat(PixelFormat format);

    // The GPU's maximum texture size, gathered by the configuration; 0 while none is gathered.
    // Readable from any thread.
    static void setMaxTextureSize(int size);
    static int getMaxTextureSize();
    // Images of more pixels than this are refused before any pixel is decoded, unless the game
    // allows more: a header of a few bytes may otherwise ask for gigabytes within the side limit.
    static constexpr int64_t DEFAULT_MAX_PIXELS = int64_t(8192) * 8192;
    static void setMaxPixels(int64_t pixels);
    static int64_t getMaxPixels();
    // Whether a decoder may allocate pixels of these sides: both above 0, none above the maximum
    // texture size (or DEFAULT_MAX_SIDE while none is gathered) and no more pixels than the
    // maximum. Logs a refusal, or leaves its reason in `refusal` when given, for the decoder's
    // own line.
    static bool isSizeAcceptable(int64_t width, int64_t height, std::string* refusal = nullptr);

    // While it lives, the decoders on this thread refuse sides above maxSide, before allocating any
    // pixels: for images from untrusted data that must stay small. Scopes nest; the smallest wins.
    class SideLimitScope
    {
    public:
        explicit SideLimitScope(int maxSide);
        ~SideLimitScope();
        SideLimitScope(const SideLimitScope&) = delete;
        SideLimitScope& operator=(const SideLimitScope&) = delete;

    private:
        int _previous;
    };

private:
    // Reads the file at _filePath and decodes it.
    bool initWithFileAtFilePath();
    bool initWithPngData(const unsigned char* data, ssize_t dataLen);
    bool initWithJpgData(const unsigned char* data, ssize_t dataLen);
    bool initWithTiffData(const unsigned char* data, ssize_t dataLen);
    bool initWithWebpData(const unsigned char* data, ssize_t dataLen);
    bool loadDecodedBuffer(const unsigned char* data, ssize_t dataLen);
    // " from <file>" for the lines of an image read from a file, empty for bytes in memory.
    std::string fromFile() const;
    bool initWithTGABuffer(const unsigned char* data, ssize_t dataLen);
    // Texture containers; each refusal logs one line naming the file and the reason.
    bool initWithPVRData(const unsigned char* data, ssize_t dataLen);
    bool initWithPVRv2Data(const unsigned char* data, ssize_t dataLen);
    bool initWithPVRv3Data(const unsigned char* data, ssize_t dataLen);
    // Cuts a PVR payload into levels, decoding those the GPU cannot take. levelCount 0 reads levels
    // until the payload ends.
    bool loadPVRLevels(const unsigned char* payload, uint64_t payloadLength,
                       PixelFormat tableFormat, uint32_t width, uint32_t height,
                       uint32_t levelCount);
    bool initWithETCData(const unsigned char* data, ssize_t dataLen);
    bool initWithS3TCData(const unsigned char* data, ssize_t dataLen);
    bool initWithATITCData(const unsigned char* data, ssize_t dataLen);
    struct BlockChain;
    // Cuts a DDS or KTX payload of 4 x 4 block levels into levels, kept as they are or decoded.
    bool loadBlockLevels(const BlockChain& chain);
    // Logs why the container is refused, with the file's path; returns false.
    bool refuseContainer(const char* kind, const char* reasonFormat, ...)
        __attribute__((format(printf, 3, 4)));
    // Sides of 1 up to the maximum texture size and no more pixels than the maximum, without
    // logging.
    static bool isSizeWithinLimits(int64_t width, int64_t height);
    // Takes over the levels read from a container.
    void adoptLevels(ImageLevels& levels, PixelFormat format, uint32_t width, uint32_t height);
    // Replaces the pixels by a new block of that length; false, with the reason in _problem, when
    // it cannot be allocated.
    bool allocatePixels(int64_t length);
    // Frees the pixels and levels, whoever owns them, and leaves the image without data.
    void releasePixels();
    void premultiplyAlpha();
    // Each leaves the encoder's reason for a failure in `problem`.
    bool saveImageToPNG(const std::string& filePath, bool isToRGB, std::string* problem) const;
    bool saveImageToJPG(const std::string& filePath, std::string* problem) const;

    unsigned char* _data = nullptr;
    ssize_t _dataLen = 0;
    int _width = 0;
    int _height = 0;
    bool _unpack = false;
    Format _fileType = Format::UNRECOGNIZED;
    PixelFormat _renderFormat = PixelFormat::NONE;
    MipmapInfo _mipmaps[MAX_MIPMAPS];
    int _numberOfMipmaps = 0;
    bool _hasPremultipliedAlpha = true;
    std::string _filePath;
    // Why the decoding under way failed, as the decoder or its library said it: part of the one
    // line that names the file.
    std::string _problem;
};

} // namespace kite
