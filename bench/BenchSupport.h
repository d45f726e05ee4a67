#pragma once

// What the CPU benchmarks of scenes and setters share: the no-op GL back end, so that only the
// engine's own work is measured, and a small texture to draw with.

#include "kite/platform/GLDispatch.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Configuration.h"
#include "kite/runtime/Director.h"

namespace kite::bench {

// Switches to the no-op back end and returns the Director, made on first use.
inline Director* useNoopGL()
{
    GLDispatch::useNoopGL();
    Configuration::getInstance()->gatherGPUInfo();
    GLStateCache::invalidateStateCache();
    return Director::getInstance();
}

// A 2x2 white texture, autoreleased.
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
