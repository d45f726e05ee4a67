#include "kite/extra/NativeLinux.h"
#include "kite/ui/ActivityIndicatorOverlay.h"
#include "tests/support/HeadlessGL.h"
#include "kite/scene/Scene.h"
#include "tests/frame/DirectorPixelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kite::test {
namespace {

// The Director draws the overlay over its running scene.
class ActivityIndicatorOverlayTest : public DirectorPixelFixture
{
protected:
    void SetUp() override
    {
        DirectorPixelFixture::SetUp();
        director->runWithScene(Scene::create());
    }

    void TearDown() override
    {
        NativeLinux::purgeSharedInstance();
        DirectorPixelFixture::TearDown();
    }

    // The red channel of each of the twelve bars, read halfway along it, clockwise from twelve
    // o'clock round the centre of the 64 x 48 window.
    static std::vector<int> bars()
    {
        std::vector<int> reds;
        for (int bar = 0; bar < 12; ++bar)
        {
            const double angle = M_PI / 2 - 2 * M_PI * bar / 12;
            const int x = static_cast<int>(std::lround(32 + 14 * std::cos(angle)));
            const int y = static_cast<int>(std::lround(24 + 14 * std::sin(angle)));
            reds.push_back(static_cast<int>(readPixelRGBA(x, y) >> 24));
        }
        return reds;
    }
};

TEST_F(ActivityIndicatorOverlayTest, ASpinnerIsDrawnOverTheSceneWhileShownAndGoneAfter)
{
    stepFrames(1);
    EXPECT_EQ(bars(), std::vector<int>(12, 0)) << "nothing before it is shown";

    NativeLinux::sharedInstance()->showActivityIndicator();
    stepFrames(1);
    // Every bar shows; the one in front is white, the tail fades behind it.
    const std::vector<int> first = bars();
    for (int red : first)
        EXPECT_GT(red, 0x10);
    EXPECT_GE(*std::max_element(first.begin(), first.end()), 0xC0);
    EXPECT_EQ(readPixelRGBA(32, 24) >> 24, 0u) << "the centre stays clear";

    // A twelfth of a second later the brightest bar has stepped on.
    stepFrames(5, 1.0 / 60);
    EXPECT_NE(bars(), first);

    NativeLinux::sharedInstance()->hideActivityIndicator();
    stepFrames(1);
    EXPECT_EQ(bars(), std::vector<int>(12, 0));
}

} // namespace
} // namespace kite::test
