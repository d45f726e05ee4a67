#include "kite/platform/PixelFormat.h"

namespace kite {

namespace {

// Compressed formats have no GL format or type of their own; uploads of them use the internal format.
constexpr GLenum kNoGLEnum = 0xFFFFFFFFu;

} // namespace

const PixelFormatInfoMap& pixelFormatInfoMap()
{
    // Built once, on first use; read from the texture loader thread by the decoders as well.
    static const PixelFormatInfoMap infos = {
        {PixelFormat::BGRA8888, {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true}},
        {PixelFormat::RGBA8888, {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true}},
        {PixelFormat::RGB888, {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false}},
        {PixelFormat::RGB565, {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false}},
        {PixelFormat::A8, {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false}},
        {PixelFormat::I8, {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false}},
        {PixelFormat::AI88,
         {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true}},
        {PixelFormat::RGBA4444, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true}},
        {PixelFormat::RGB5A1, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true}},
        {PixelFormat::PVRTC4,
         {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNoGLEnum, kNoGLEnum, 4, true, false}},
        {PixelFormat::PVRTC4A,
         {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNoGLEnum, kNoGLEnum, 4, true, true}},
        {PixelFormat::PVRTC2,
         {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNoGLEnum, kNoGLEnum, 2, true, false}},
        {PixelFormat::PVRTC2A,
         {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNoGLEnum, kNoGLEnum, 2, true, true}},
        {PixelFormat::ETC, {GL_ETC1_RGB8_OES, kNoGLEnum, kNoGLEnum, 4, true, false}},
        // DXT1 takes the RGBA enum, so its transparent pixels stay transparent as the software
        // decoder makes them.
        {PixelFormat::S3TC_DXT1,
         {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, kNoGLEnum, kNoGLEnum, 4, true, true}},
        {PixelFormat::S3TC_DXT3,
         {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, kNoGLEnum, kNoGLEnum, 8, true, true}},
        {PixelFormat::S3TC_DXT5,
         {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kNoGLEnum, kNoGLEnum, 8, true, true}},
        {PixelFormat::ATC_RGB, {GL_ATC_RGB_AMD, kNoGLEnum, kNoGLEnum, 4, true, false}},
        {PixelFormat::ATC_EXPLICIT_ALPHA,
         {GL_ATC_RGBA_EXPLICIT_ALPHA_AMD, kNoGLEnum, kNoGLEnum, 8, true, true}},
        {PixelFormat::ATC_INTERPOLATED_ALPHA,
         {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, kNoGLEnum, kNoGLEnum, 8, true, true}},
    };
    return infos;
}

const PixelFormatInfo* pixelFormatInfo(PixelFormat format)
{
    const auto& infos = pixelFormatInfoMap();
    auto it = infos.find(format);
    return it != infos.end() ? &it->second : nullptr;
}

} // namespace kite
