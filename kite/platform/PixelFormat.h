#pragma once

#include "kite/platform/GL.h"

#include <map>

namespace kite {

// The pixel formats in which textures are uploaded (also named Texture2D::PixelFormat). Images are
// decoded into one of them; the compressed families from ETC on are produced only on GPUs that report
// them. They live beside the images so that decoders need nothing from the renderer.
enum class PixelFormat
{
    NONE = -1,
    AUTO = 0,
    BGRA8888,
    RGBA8888,
    RGB888,
    RGB565,
    A8,
    I8,
    AI88,
    RGBA4444,
    RGB5A1,
    PVRTC4,
    PVRTC4A,
    PVRTC2,
    PVRTC2A,
    ETC,
    S3TC_DXT1,
    S3TC_DXT3,
    S3TC_DXT5,
    ATC_RGB,
    ATC_EXPLICIT_ALPHA,
    ATC_INTERPOLATED_ALPHA,
};

// One level handed from an image to a texture; the texture does not own the bytes.
struct MipmapInfo
{
    unsigned char* address = nullptr;
    int len = 0;
};

// How a pixel format is handed to GL and how many bits a pixel takes.
struct PixelFormatInfo
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    int bpp;
    bool compressed;
    bool alpha;
};
// The formats a texture can be made in; the other codes have no entry.
using PixelFormatInfoMap = std::map<PixelFormat, const PixelFormatInfo>;

// Built once, on first use; safe to read from the texture loader thread.
const PixelFormatInfoMap& pixelFormatInfoMap();
// Null for the codes that have no entry (NONE, AUTO).
const PixelFormatInfo* pixelFormatInfo(PixelFormat format);

} // namespace kite
