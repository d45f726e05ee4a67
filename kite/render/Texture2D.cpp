#include "kite/render/Texture2D.h"

#include "kite/platform/Image.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Vec2.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kite {

namespace {

PixelFormat defaultAlphaPixelFormat = PixelFormat::AUTO;

bool anyCompressedFamilySupported()
{
    const Configuration* configuration = Configuration::getInstance();
    return configuration->supportsPVRTC() || configuration->supportsETC()
           || configuration->supportsS3TC() || configuration->supportsATITC();
}

// The largest side a texture may have: the GPU's, once gathered, else the decoders' default.
int maxTextureSide()
{
    const int gathered = Image::getMaxTextureSize();
    return gathered > 0 ? gathered : Image::DEFAULT_MAX_SIDE;
}

// The widest unpack alignment the rows of a single uncompressed level allow, so that no row needs
// copying into a padded buffer.
GLint unpackAlignmentFor(int pixelsWide, int bitsPerPixel)
{
    const long rowBytes = long(pixelsWide) * bitsPerPixel / 8;
    if (rowBytes % 8 == 0)
        return 8;
    if (rowBytes % 4 == 0)
        return 4;
    if (rowBytes % 2 == 0)
        return 2;
    return 1;
}

} // namespace

const Texture2D::PixelFormatInfoMap& Texture2D::getPixelFormatInfoMap()
{
    return pixelFormatInfoMap();
}

const Texture2D::PixelFormatInfo* Texture2D::getPixelFormatInfo(PixelFormat format)
{
    return pixelFormatInfo(format);
}

Texture2D::Texture2D() = default;

Texture2D::~Texture2D()
{
    if (_shaderProgram)
        _shaderProgram->release();
    if (_name)
        GLStateCache::deleteTexture(_name);
}

std::string Texture2D::getDescription() const
{
    char text[160];
    snprintf(text, sizeof text,
             "<Texture2D | Name = %u | Dimensions = %ld x %ld | Coordinates = (%.2f, %.2f)>", _name,
             long(_pixelsWide), long(_pixelsHigh), _maxS, _maxT);
    return text;
}

bool Texture2D::initWithMipmaps(MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat,
                                int pixelsWide, int pixelsHigh)
{
    const PixelFormatInfo* info = getPixelFormatInfo(pixelFormat);
    if (mipmapsNum < 1 || !info)
        return false;
    if (info->compressed && !anyCompressedFamilySupported())
        return false;

    const bool singleUncompressedLevel = mipmapsNum == 1 && !info->compressed;
    gl::PixelStorei(GL_UNPACK_ALIGNMENT,
                    singleUncompressedLevel ? unpackAlignmentFor(pixelsWide, info->bpp) : 1);

    if (_name)
    {
        GLStateCache::deleteTexture(_name);
        _name = 0;
    }
    gl::GenTextures(1, &_name);
    GLStateCache::bindTexture2D(_name);

    if (mipmapsNum == 1)
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                          _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    else
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                          _antialiasEnabled ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                      _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // An error left behind by earlier GL code must not be taken for a failed upload.
    while (gl::GetError() != GL_NO_ERROR)
    {
    }

    int width = pixelsWide;
    int height = pixelsHigh;
    for (int level = 0; level < mipmapsNum; ++level)
    {
        const MipmapInfo& mipmap = mipmaps[level];
        if (info->compressed)
            gl::CompressedTexImage2D(GL_TEXTURE_2D, level, info->internalFormat, width, height, 0,
                                     mipmap.len, mipmap.address);
        else
            gl::TexImage2D(GL_TEXTURE_2D, level, GLint(info->internalFormat), width, height, 0,
                           info->format, info->type, mipmap.address);
        if (gl::GetError() != GL_NO_ERROR)
            return false;
        width = std::max(1, width >> 1);
        height = std::max(1, height >> 1);
    }

    _contentSize = Size(float(pixelsWide), float(pixelsHigh));
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _pixelFormat = pixelFormat;
    _maxS = 1.0f;
    _maxT = 1.0f;
    _hasPremultipliedAlpha = false;
    _hasMipmaps = mipmapsNum > 1;
    setGLProgram(GLProgramCache::getInstance()->getGLProgram("ShaderPositionTexture"));
    return true;
}

bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat,
                             int pixelsWide, int pixelsHigh, const Size&)
{
    MipmapInfo mipmap;
    mipmap.address = static_cast<unsigned char*>(const_cast<void*>(data));
    mipmap.len = int(dataLen);
    return initWithMipmaps(&mipmap, 1, pixelFormat, pixelsWide, pixelsHigh);
}

void Texture2D::setContentSizeInPixels(const Size& size)
{
    _contentSize = size;
    _maxS = _pixelsWide > 0 ? size.width / float(_pixelsWide) : 0.0f;
    _maxT = _pixelsHigh > 0 ? size.height / float(_pixelsHigh) : 0.0f;
}

bool Texture2D::initWithImage(Image* image)
{
    return initWithImage(image, defaultAlphaPixelFormat);
}

bool Texture2D::initWithImage(Image* image, PixelFormat format)
{
    if (!image)
        return false;
    const int maxSide = maxTextureSide();
    if (image->getWidth() > maxSide || image->getHeight() > maxSide)
        return false;

    const PixelFormat renderFormat = image->getRenderFormat();
    const PixelFormat wanted =
        (format == PixelFormat::NONE || format == PixelFormat::AUTO) ? renderFormat : format;

    bool uploaded = false;
    if (image->getNumberOfMipmaps() > 1)
        uploaded = initWithMipmaps(image->getMipmaps(), image->getNumberOfMipmaps(), renderFormat,
                                   image->getWidth(), image->getHeight());
    else if (image->isCompressed())
        uploaded = initWithData(image->getData(), image->getDataLen(), renderFormat,
                                image->getWidth(), image->getHeight(),
                                Size(float(image->getWidth()), float(image->getHeight())));
    else
        uploaded = initWithConvertedData(image->getData(), image->getDataLen(), renderFormat,
                                         wanted, image->getWidth(), image->getHeight());
    // Every image says how its colours are stored, mipmapped and compressed ones too: a
    // premultiplied PVR chain must not be blended as straight alpha.
    _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
    return uploaded;
}

bool Texture2D::initWithConvertedData(const unsigned char* data, ssize_t dataLen,
                                      PixelFormat format, PixelFormat wanted, int pixelsWide,
                                      int pixelsHigh)
{
    unsigned char* converted = nullptr;
    ssize_t convertedLen = 0;
    const PixelFormat uploadFormat =
        convertDataToFormat(data, dataLen, format, wanted, &converted, &convertedLen);
    const bool uploaded = initWithData(converted, convertedLen, uploadFormat, pixelsWide,
                                       pixelsHigh, Size(float(pixelsWide), float(pixelsHigh)));
    if (converted != data)
        free(converted);
    return uploaded;
}

bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height)
{
    const PixelFormatInfo* info = getPixelFormatInfo(_pixelFormat);
    if (!_name || !info)
        return false;
    GLStateCache::bindTexture2D(_name);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, info->format, info->type,
                      data);
    return true;
}

Size Texture2D::getContentSize() const
{
    // Asking a texture its size must not bring a Director into being.
    const float scale = WindowMetrics::ofWindow().contentScale;
    return Size(_contentSize.width / scale, _contentSize.height / scale);
}

void Texture2D::setGLProgram(GLProgram* program)
{
    if (program)
        program->retain();
    if (_shaderProgram)
        _shaderProgram->release();
    _shaderProgram = program;
}

void Texture2D::drawAtPoint(const Vec2& point)
{
    const GLfloat width = GLfloat(_pixelsWide) * _maxS;
    const GLfloat height = GLfloat(_pixelsHigh) * _maxT;
    const GLfloat vertices[8] = {point.x, point.y,          point.x + width, point.y,
                                 point.x, point.y + height, point.x + width, point.y + height};
    drawQuad(vertices);
}

void Texture2D::drawInRect(const Rect& rect)
{
    const float left = rect.origin.x;
    const float bottom = rect.origin.y;
    const float right = left + rect.size.width;
    const float top = bottom + rect.size.height;
    const GLfloat vertices[8] = {left, bottom, right, bottom, left, top, right, top};
    drawQuad(vertices);
}

void Texture2D::drawQuad(const GLfloat vertices[8])
{
    if (!_shaderProgram)
        return;
    const GLfloat coordinates[8] = {0.0f, _maxT, _maxS, _maxT, 0.0f, 0.0f, _maxS, 0.0f};

    GLStateCache::enableVertexAttribs(1u << GLProgram::VERTEX_ATTRIB_POSITION
                                      | 1u << GLProgram::VERTEX_ATTRIB_TEX_COORD);
    _shaderProgram->use();
    _shaderProgram->setUniformsForBuiltins();
    GLStateCache::bindTexture2D(_name);
    // The pointers below are client memory, which a bound array buffer would reinterpret as offsets.
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0,
                            coordinates);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Texture2D::generateMipmap()
{
    GLStateCache::bindTexture2D(_name);
    gl::GenerateMipmap(GL_TEXTURE_2D);
    _hasMipmaps = true;
}

void Texture2D::setTexParameters(const TexParams& texParams)
{
    GLStateCache::bindTexture2D(_name);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(texParams.minFilter));
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(texParams.magFilter));
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(texParams.wrapS));
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(texParams.wrapT));
}

void Texture2D::setAliasTexParameters()
{
    if (!_antialiasEnabled)
        return;
    _antialiasEnabled = false;
    if (!_name)
        return;
    GLStateCache::bindTexture2D(_name);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Texture2D::setAntiAliasTexParameters()
{
    if (_antialiasEnabled)
        return;
    _antialiasEnabled = true;
    if (!_name)
        return;
    GLStateCache::bindTexture2D(_name);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

const char* Texture2D::getStringForFormat() const
{
    switch (_pixelFormat)
    {
    case PixelFormat::RGBA8888:
        return "RGBA8888";
    case PixelFormat::RGB888:
        return "RGB888";
    case PixelFormat::RGB565:
        return "RGB565";
    case PixelFormat::RGBA4444:
        return "RGBA4444";
    case PixelFormat::RGB5A1:
        return "RGB5A1";
    case PixelFormat::AI88:
        return "AI88";
    case PixelFormat::A8:
        return "A8";
    case PixelFormat::I8:
        return "I8";
    case PixelFormat::PVRTC4:
        return "PVRTC4";
    case PixelFormat::PVRTC2:
        return "PVRTC2";
    default:
        return nullptr;
    }
}

unsigned int Texture2D::getBitsPerPixelForFormat() const
{
    return getBitsPerPixelForFormat(_pixelFormat);
}

unsigned int Texture2D::getBitsPerPixelForFormat(PixelFormat format)
{
    const PixelFormatInfo* info = getPixelFormatInfo(format);
    return info ? unsigned(info->bpp) : 0;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format)
{
    defaultAlphaPixelFormat = format;
}

PixelFormat Texture2D::getDefaultAlphaPixelFormat()
{
    return defaultAlphaPixelFormat;
}

void Texture2D::releaseGLTexture()
{
    if (_name)
        GLStateCache::deleteTexture(_name);
    _name = 0;
}

} // namespace kite
