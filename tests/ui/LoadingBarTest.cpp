/*
 * Checks a loading bar's percent, direction, nine-slice sizing and cloning, partly through getters
 * and partly by reading drawn pixels. The fixture writes a two-coloured image before each test, so
 * a pixel tells which half of the image is showing. Drawing tests pass their bar through a helper
 * that places it in the scene and steps a frame, then sample one row across it.
 */
#include "kite/ui/LoadingBar.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

constexpr std::uint32_t kRightHalfBlue = 0x0000FFFFu;

// A 60 x 10 bar image, red on its left half and blue on its right.
class LoadingBarTest : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        pictures.writePng("bar.png", 60, 10,
                          [](int x, int) { return x < 30 ? kOpaqueRed : kRightHalfBlue; });
    }

    // At x 32 a 60 wide bar covers x 2 to 62, and row 24 runs through its middle; the sample
    // ranges used in the tests rest on this placement.
    LoadingBar* centredBar(LoadingBar* bar)
    {
        bar->setPosition(Vec2(32, 24));
        scene->addChild(bar);
        stepFrames(1);
        return bar;
    }

    // Whether every sampled pixel of the view's row 24 from `fromX` to `toX` is near the colour.
    bool rowIs(int fromX, int toX, int red, int green, int blue)
    {
        // Samples every third pixel and stops at the first mismatch, reporting its x and value, so
        // one wrong bar gives one detailed failure and not a long run of them.
        for (int x = fromX; x <= toX; x += 3)
        {
            if (!isNearRGB(readPixelRGBA(x, 24), red, green, blue))
            {
                ADD_FAILURE() << "at x " << x << ": " << std::hex << readPixelRGBA(x, 24);
                return false;
            }
        }
        return true;
    }
};

} // namespace

TEST_F(LoadingBarTest, ANewBarIsFullFromTheLeftAndDrawsNothingWithoutAnImage)
{
    LoadingBar* bar = LoadingBar::create();
    EXPECT_EQ(bar->getDescription(), "LoadingBar");
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::LEFT);
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize(Size(60, 10));
    centredBar(bar);
    // No image: the percent is kept, nothing is drawn and nothing fails.
    bar->setPercent(40);
    stepFrames(1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_TRUE(rowIs(2, 62, 0, 0, 0));
}

TEST_F(LoadingBarTest, PercentsAreClampedToZeroToHundred)
{
    LoadingBar* bar = LoadingBar::create("bar.png");
    // The repeated 37.5 checks that setting the percent already held leaves it as it is.
    for (const auto& [set, stored] :
         std::vector<std::pair<float, float>>{{150, 100}, {-5, 0}, {37.5f, 37.5f}, {37.5f, 37.5f}})
    {
        bar->setPercent(set);
        EXPECT_FLOAT_EQ(bar->getPercent(), stored) << set;
    }
}

TEST_F(LoadingBarTest, AtHalfThePlainImageIsCroppedFromEitherEdge)
{
    struct Case
    {
        LoadingBar::Direction direction;
        int redFrom, redTo, blackFrom, blackTo;
    };
    // Half of 60 is 30 pixels, so the bar fills x 2 to 32 or x 32 to 62. Red shows in both cases:
    // a bar growing from the right still displays the image's left half, not its blue one. The
    // ranges stay a pixel or more clear of the edges.
    for (const Case& c : {Case{LoadingBar::Direction::LEFT, 3, 30, 34, 61},
                          Case{LoadingBar::Direction::RIGHT, 34, 61, 3, 30}})
    {
        SCOPED_TRACE(static_cast<int>(c.direction));
        LoadingBar* bar = LoadingBar::create("bar.png", 50);
        bar->setDirection(c.direction);
        centredBar(bar);
        EXPECT_TRUE(rowIs(c.redFrom, c.redTo, 255, 0, 0));
        EXPECT_TRUE(rowIs(c.blackFrom, c.blackTo, 0, 0, 0));
        bar->removeFromParent();
    }
}

TEST_F(LoadingBarTest, ANineSliceBarNarrowsToThePercentOfItsCustomWidth)
{
    LoadingBar* bar = LoadingBar::create("bar.png");
    bar->setScale9Enabled(true);
    EXPECT_FALSE(bar->isIgnoreContentAdaptWithSize());
    // While nine-slice is on, asking to follow the image's size has no effect, so the custom size
    // set next is the one the percent applies to: 50 of 300 gives 150, with the height untouched.
    bar->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(bar->isIgnoreContentAdaptWithSize());
    bar->setContentSize(Size(300, 12));
    bar->setPercent(50);
    centredBar(bar);
    EXPECT_EQ(bar->getBarRenderer()->getPreferredSize(), Size(150, 12));
}

TEST_F(LoadingBarTest, CapInsetsBeyondTheImageAreZeroedOnThatAxis)
{
    LoadingBar* bar = LoadingBar::create("bar.png");
    // An inset 70 wide exceeds the image's 60, so x and width both drop to 0; 2 and 4 fit within
    // the height of 10 and are kept.
    bar->setCapInsets(Rect(5, 2, 70, 4));
    EXPECT_EQ(bar->getCapInsets(), Rect(0, 2, 0, 4));
}

TEST_F(LoadingBarTest, ACloneHasTheModelsImagePercentAndDirection)
{
    LoadingBar* model = LoadingBar::create("bar.png", 25);
    model->setDirection(LoadingBar::Direction::RIGHT);
    auto* clone = dynamic_cast<LoadingBar*>(model->clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->getPercent(), 25);
    EXPECT_EQ(clone->getDirection(), LoadingBar::Direction::RIGHT);
    // The clone measures the full 60 x 10 of the image, so a percent of 25 does not shrink its
    // content size.
    EXPECT_EQ(clone->getContentSize(), Size(60, 10));
}
