/*
 * Fills a new Texture2D from bytes of 255, with no image file; a caller that keeps it must retain
 * it.
 */
#pragma once

#include "kite/render/Texture2D.h"

#include <vector>

namespace kite::bench {

// An opaque white square texture of `side` pixels, autoreleased.
inline Texture2D* whiteTexture(int side = 2)
{
    // Four bytes a pixel, so a side of 32 takes 4096 bytes.
    const std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4), 255);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                          Texture2D::PixelFormat::RGBA8888, side, side,
                          Size(static_cast<float>(side), static_cast<float>(side)));
    texture->autorelease();
    return texture;
}

} // namespace kite::bench
