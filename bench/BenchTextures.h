#pragma once

#include "kite/render/Texture2D.h"

namespace kite::bench {

// A 2 x 2 white texture, autoreleased, made without the texture cache.
inline Texture2D* whiteTexture()
{
    static const unsigned char pixels[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                                    255, 255, 255, 255, 255, 255, 255, 255};
    auto* texture = new Texture2D();
    texture->initWithData(pixels, sizeof(pixels), Texture2D::PixelFormat::RGBA8888, 2, 2,
                          Size(2, 2));
    texture->autorelease();
    return texture;
}

} // namespace kite::bench
