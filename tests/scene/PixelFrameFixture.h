#pragma once

#include "kite/platform/GLCallCounter.h"
#include "kite/render/Renderer.h"
#include "kite/frame/Director.h"
#include "tests/scene/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace kite::test {

// A Director with its own 64 x 48 headless view under a pixel projection: one unit per pixel,
// origin bottom left.
class PixelFrameFixture : public DirectorViewFixture
{
protected:
    // What drawFrame clears to, as readPixelRGBA gives it.
    static constexpr std::uint32_t kClearColour = 0x000000FFu;

    void SetUp() override
    {
        DirectorViewFixture::SetUp();
        ASSERT_EQ(director->getWinSize(), Size(64, 48));
        director->setProjection(Director::ProjectionMode::TWO_D);
    }

    // Visits the node as the root of a frame and draws the frame on black, with the GL call
    // counters and the renderer's statistics counting this frame only.
    void drawFrame(Node* root)
    {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        GLCallCounter::reset();
        director->getRenderer()->clearDrawStats();
        root->visit(director->getRenderer(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        director->getRenderer()->render();
    }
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
