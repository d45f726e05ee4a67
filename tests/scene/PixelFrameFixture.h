#pragma once

#include "kite/platform/GLCallCounter.h"
#include "kite/render/Renderer.h"
#include "kite/scene/Node.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace kite::test {

// Visits the node as the root of a frame and draws the frame on black, with the GL call counters
// and the renderer's statistics counting this frame only.
inline void drawNodeFrame(Renderer* renderer, Node* root)
{
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    GLCallCounter::reset();
    renderer->clearDrawStats();
    root->visit(renderer, Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
    renderer->render();
}

// Nodes drawn on the 64 x 48 headless view under a pixel projection, with no Director: one unit per
// pixel, origin bottom left.
class PixelFrameFixture : public SceneWithoutDirector
{
protected:
    // What drawFrame clears to, as readPixelRGBA gives it.
    static constexpr std::uint32_t kClearColour = 0x000000FFu;

    void drawFrame(Node* root) { drawNodeFrame(renderer.get(), root); }
};

// True when each of red, green and blue of the 0xRRGGBBAA pixel is within `tolerance` of the
// wanted value.
inline bool isNearRGB(std::uint32_t pixel, int red, int green, int blue, int tolerance = 8)
{
    return std::abs(static_cast<int>(pixel >> 24) - red) <= tolerance
           && std::abs(static_cast<int>((pixel >> 16) & 0xFF) - green) <= tolerance
           && std::abs(static_cast<int>((pixel >> 8) & 0xFF) - blue) <= tolerance;
}

} // namespace kite::test
