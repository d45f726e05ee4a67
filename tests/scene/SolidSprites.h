#pragma once

#include "kite/platform/GLView.h"
#include "kite/render/Texture2D.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/PixelColours.h"
#include "tests/support/HeadlessGL.h"

#include <cstdint>
#include <vector>

namespace kite::test {

constexpr std::uint32_t kOpaqueGreen = 0x00FF00FFu;
constexpr std::uint32_t kOpaqueBlue = 0x0000FFFFu;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// A texture of width x height pixels given as 0xRRGGBBAA, bottom row first; autoreleased.
inline Texture2D* pixelTexture(const std::vector<std::uint32_t>& rgba, int width, int height)
{
    std::vector<unsigned char> bytes;
    // Textures take their rows top first.
    for (int row = height - 1; row >= 0; --row)
        for (int column = 0; column < width; ++column)
        {
            const std::uint32_t p = rgba[size_t(row * width + column)];
            bytes.insert(bytes.end(),
                         {static_cast<unsigned char>(p >> 24), static_cast<unsigned char>(p >> 16),
                          static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
        }
    auto* texture = new Texture2D();
    texture->initWithData(bytes.data(), ssize_t(bytes.size()), PixelFormat::RGBA8888, width, height,
                          Size(float(width), float(height)));
    texture->autorelease();
    return texture;
}

// A sprite of width x height pixels given as 0xRRGGBBAA, bottom row first, anchored at its
// bottom-left corner.
inline Sprite* pixelSprite(const std::vector<std::uint32_t>& rgba, int width, int height)
{
    Sprite* sprite = Sprite::createWithTexture(pixelTexture(rgba, width, height));
    sprite->setAnchorPoint(Vec2::ZERO);
    return sprite;
}

// A 4 x 4 sprite of one colour, scaled to cover the rectangle.
inline Sprite* solidSprite(std::uint32_t rgba, const Rect& rect)
{
    Sprite* sprite = pixelSprite(std::vector<std::uint32_t>(16, rgba), 4, 4);
    sprite->setPosition(rect.origin);
    sprite->setScale(rect.size.width / 4, rect.size.height / 4);
    return sprite;
}

// A pixel frame whose view has an 8-bit stencil buffer.
class StencilFrameFixture : public PixelFrameFixture
{
protected:
    void SetUp() override
    {
        GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
        PixelFrameFixture::SetUp();
        GLint bits = 0;
        gl::GetIntegerv(GL_STENCIL_BITS, &bits);
        ASSERT_EQ(bits, 8);
    }
};

} // namespace kite::test
