#pragma once

#include "kite/platform/FileUtils.h"
#include "kite/platform/GLCallCounter.h"
#include "kite/platform/Image.h"
#include "kite/render/Configuration.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec2.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/platform/ImageFixtures.h"
#include "tests/support/RenderWithoutDirector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {

// A renderer with no Director on the shared headless GL context, and a FileUtils whose resource
// root is a temporary folder; the static texture settings are restored afterwards.
class TextureFixture : public RenderWithoutDirector
{
protected:
    void SetUp() override
    {
        RenderWithoutDirector::SetUp();
        // Textures are made before the GPU facts are known, as a game's first ones are; a test
        // that needs the facts gathers them.
        Configuration::destroyInstance();
        ASSERT_FALSE(tmp.path().empty());
        FileUtils::destroyInstance();
        static_cast<FileUtilsLinux*>(FileUtils::getInstance())->setResourceRootPath(tmp.path());
        GLStateCache::invalidateStateCache();
        GLCallCounter::reset();
    }

    void TearDown() override
    {
        RenderWithoutDirector::TearDown();
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::AUTO);
        Image::setMaxTextureSize(0);
        GLStateCache::invalidateStateCache();
    }

    // Writes the bytes under the resource root and returns the full path.
    std::string writeAsset(const std::string& name, const Bytes& bytes)
    {
        writeFile(tmp.path() + name, std::string(bytes.begin(), bytes.end()));
        return tmp.path() + name;
    }

    TempFolder tmp;
};

// Level 0 of an RGBA8888 texture as GL holds it, first row first, read through a framebuffer.
inline Bytes readTexturePixels(const Texture2D* texture)
{
    GLint previous = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             texture->getName(), 0);
    Bytes pixels(size_t(texture->getPixelsWide()) * size_t(texture->getPixelsHigh()) * 4);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        gl::ReadPixels(0, 0, texture->getPixelsWide(), texture->getPixelsHigh(), GL_RGBA,
                       GL_UNSIGNED_BYTE, pixels.data());
    else
        pixels.clear();
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    gl::DeleteFramebuffers(1, &framebuffer);
    return pixels;
}

// Draws the texture 1:1 with nearest filtering and blending (ONE, ZERO) into an offscreen target of
// its size and reads it back, RGBA, first row first. Works for compressed textures too, which cannot
// be read through a framebuffer themselves.
inline Bytes drawnTexturePixels(Renderer* renderer, Texture2D* texture)
{
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {};
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    gl::GetIntegerv(GL_VIEWPORT, previousViewport);
    GLuint target = 0;
    gl::GenTextures(1, &target);
    GLStateCache::bindTexture2D(target);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    gl::Viewport(0, 0, width, height);
    Mat4 projection;
    Mat4::createOrthographicOffCenter(0, float(width), 0, float(height), -1, 1, &projection);
    renderer->getMatrixStack().load(MatrixStackType::PROJECTION, projection);
    renderer->getMatrixStack().loadIdentity(MatrixStackType::MODELVIEW);
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    texture->setAliasTexParameters();
    texture->drawAtPoint(Vec2(0, 0));

    Bytes bottomFirst(size_t(width) * size_t(height) * 4);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    Bytes topFirst;
    const size_t rowBytes = size_t(width) * 4;
    for (int row = height - 1; row >= 0; --row)
        topFirst.insert(topFirst.end(), bottomFirst.begin() + row * rowBytes,
                        bottomFirst.begin() + (row + 1) * rowBytes);
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    gl::Viewport(previousViewport[0], previousViewport[1], previousViewport[2],
                 previousViewport[3]);
    gl::DeleteFramebuffers(1, &framebuffer);
    GLStateCache::deleteTexture(target);
    return topFirst;
}

// A 2 x 2 picture, top row red and green, bottom row blue and white, as PNG and TGA
// (opaque, since PNG alpha is premultiplied and TGA alpha is not).
inline const Bytes& twoByTwoRGBA()
{
    static const Bytes pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                 0,   0, 255, 255, 255, 255, 255, 255};
    return pixels;
}

inline Bytes twoByTwoPng()
{
    PngFixture png;
    png.width = 2;
    png.height = 2;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    png.pixels = twoByTwoRGBA();
    return encodePng(png);
}

// The same picture as an uncompressed 32-bit TGA stored bottom row first, BGRA.
inline Bytes twoByTwoTga()
{
    const Bytes& rgba = twoByTwoRGBA();
    Bytes bgra;
    for (int row = 1; row >= 0; --row)
    {
        for (int column = 0; column < 2; ++column)
        {
            const unsigned char* p = &rgba[size_t(row * 2 + column) * 4];
            bgra.insert(bgra.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    return tgaFile(2, 2, 2, 32, 8, bgra);
}

} // namespace kite::test
