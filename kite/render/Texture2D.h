#pragma once

#include "kite/platform/GL.h"
#include "kite/platform/PixelFormat.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/platform/FontDefinition.h"

#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>

namespace kite {

class GLProgram;
class Image;
class Rect;
class Vec2;

// One GL texture object with its pixel format, size in pixels and flags. Made from a decoded image,
// raw pixels or a list of mipmap levels; uncompressed pixels are converted to the wanted format
// before upload. Main thread only: every operation touches GL.
class Texture2D : public Ref
{
public:
    using PixelFormat = kite::PixelFormat;

    using PixelFormatInfo = kite::PixelFormatInfo;
    using PixelFormatInfoMap = kite::PixelFormatInfoMap;

    struct TexParams
    {
        GLuint minFilter;
        GLuint magFilter;
        GLuint wrapS;
        GLuint wrapT;
    };

    Texture2D();
    ~Texture2D() override;

    virtual std::string getDescription() const;

    // The one upload routine: every level of `mipmaps` in `pixelFormat`, level 0 being
    // pixelsWide x pixelsHigh. On failure the sizes, format and flags keep their old values.
    bool initWithMipmaps(MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat,
                         int pixelsWide, int pixelsHigh);
    // contentSize is not used: the content size always becomes pixelsWide x pixelsHigh.
    bool initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide,
                      int pixelsHigh, const Size& contentSize);
    bool initWithImage(Image* image);
    // NONE and AUTO keep the image's own format.
    bool initWithImage(Image* image, PixelFormat format);
    // Text rendered by the device in a system font: white, no shadow, no stroke.
    bool initWithString(const char* text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(0, 0),
                        TextHAlignment hAlignment = TextHAlignment::CENTER,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    // The definition's size, dimensions and stroke are in points; its shadow is ignored. Fails for
    // a null or empty text and for an alignment outside the enumerations.
    bool initWithString(const char* text, const FontDefinition& definition);
    // Replaces a rectangle of level 0; false while the texture has no GL texture.
    bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);

    PixelFormat getPixelFormat() const { return _pixelFormat; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    GLuint getName() const { return _name; }
    const Size& getContentSizeInPixels() const { return _contentSize; }
    // For a texture whose picture fills only part of it (a power-of-two render target): the used
    // part in pixels, which also sets the largest texture coordinates that reach into it.
    void setContentSizeInPixels(const Size& size);
    // In points: the size in pixels divided by the Director's content scale factor.
    Size getContentSize() const;
    float getMaxS() const { return _maxS; }
    void setMaxS(float maxS) { _maxS = maxS; }
    float getMaxT() const { return _maxT; }
    void setMaxT(float maxT) { _maxT = maxT; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    bool hasMipmaps() const { return _hasMipmaps; }
    bool isAntiAliasEnabled() const { return _antialiasEnabled; }
    // The program the draw operations use; every successful upload sets "ShaderPositionTexture".
    GLProgram* getGLProgram() const { return _shaderProgram; }
    void setGLProgram(GLProgram* program);

    // The caller makes sure the sides are powers of two.
    void generateMipmap();
    void setTexParameters(const TexParams& texParams);
    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    // Null for NONE, AUTO, BGRA8888, PVRTC4A, PVRTC2A and the codes without an entry.
    const char* getStringForFormat() const;
    unsigned int getBitsPerPixelForFormat() const;
    // 0 for NONE, AUTO and the codes without an entry.
    static unsigned int getBitsPerPixelForFormat(PixelFormat format);
    static const PixelFormatInfoMap& getPixelFormatInfoMap();
    // The entry of a format, or null for the codes without one.
    static const PixelFormatInfo* getPixelFormatInfo(PixelFormat format);

    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    // Converts uncompressed pixels from one format to another. When it converts, outData is a new
    // malloc'd block the caller frees and the target format is returned; otherwise outData is `data`
    // itself and the source format is returned.
    static PixelFormat convertDataToFormat(const unsigned char* data, ssize_t dataLen,
                                           PixelFormat originFormat, PixelFormat format,
                                           unsigned char** outData, ssize_t* outDataLen);

    // Immediate draws of the whole texture with its program, outside the renderer's queues: at a
    // point (at its size in pixels) or stretched over a rectangle.
    void drawAtPoint(const Vec2& point);
    void drawInRect(const Rect& rect);

    // Deletes the GL texture; sizes and format stay.
    void releaseGLTexture();

private:
    // Uploads one uncompressed level, converted from `format` to `wanted` first where a conversion
    // between the two exists.
    bool initWithConvertedData(const unsigned char* data, ssize_t dataLen, PixelFormat format,
                               PixelFormat wanted, int pixelsWide, int pixelsHigh);
    // Four corners as a triangle strip: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const GLfloat vertices[8]);

    PixelFormat _pixelFormat = PixelFormat::AUTO;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    GLuint _name = 0;
    float _maxS = 0.0f;
    float _maxT = 0.0f;
    Size _contentSize;
    bool _hasPremultipliedAlpha = false;
    bool _hasMipmaps = false;
    GLProgram* _shaderProgram = nullptr;
    bool _antialiasEnabled = true;
};

} // namespace kite
