#pragma once

#include "kite/frame/Director.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kite::test {

// A Director with its own 64 x 48 headless view under a pixel projection: one unit per pixel,
// origin bottom left.
class DirectorPixelFixture : public DirectorViewFixture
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

    void drawFrame(Node* root) { drawNodeFrame(director->getRenderer(), root); }
};

} // namespace kite::test
