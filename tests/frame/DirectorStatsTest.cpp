/*
 * Checks the Director's three statistics labels: how they stack and are rebuilt when the content
 * scale factor changes, which factors are refused, how often the texts refresh, where they draw
 * and what an unreadable font leads to. The labels exist once a view is attached, so the tests
 * attach one before reading them through the Director's getters. Refreshes are detected by
 * planting a marker text, drawing by comparing whole frames with and without the display.
 */
#include "kite/frame/DirectorServices.h"
#include "kite/runtime/StatsFont.h"
#include "kite/scene/Scene.h"
#include "kite/text/LabelAtlas.h"
#include "tests/scene/SolidSprites.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kite {
namespace {

// The statistics display of a Director on a 64 x 48 headless view.
class DirectorStatsTest : public test::DirectorFixture
{
protected:
    void TearDown() override
    {
        // The font is set on the class and not on a Director, so one test's font would otherwise
        // reach the next.
        DirectorServices::setStatsFont(nullptr, 0);
        DirectorFixture::TearDown();
    }

    // Ordered from the bottom row up, so index i is also the row number. The pointers are read
    // anew on each call because a change of scale factor replaces the labels.
    std::vector<LabelAtlas*> labels() const
    {
        return {director->getFPSLabel(), director->getDrawnBatchesLabel(),
                director->getDrawnVerticesLabel()};
    }

    void runOneSpriteScene()
    {
        Scene* scene = Scene::create();
        // Covers x 40 to 47 and y 30 to 37, which takes in the pixel (42, 32) read in the broken
        // font test. One sprite is two triangles, hence the expected 1 draw call and 6 vertices.
        scene->addChild(test::solidSprite(test::kOpaqueWhite, Rect(40, 30, 8, 8)));
        director->runWithScene(scene);
    }
};

TEST_F(DirectorStatsTest, LabelsStackUpFromTheVisibleOriginAndFollowTheContentScale)
{
    test::attachHeadlessView(director);
    const std::vector<std::string> texts = {"00.0", "000", "00000"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(labels()[i], nullptr);
        EXPECT_EQ(labels()[i]->getString(), texts[i]);
        EXPECT_EQ(labels()[i]->getPosition(), director->getVisibleOrigin() + Vec2(0, 22.0f * i));
        EXPECT_FLOAT_EQ(labels()[i]->getScale(), 1.0f);
    }

    // Doubling the factor halves both spacing and label scale: the rows move from 0, 22 and 44
    // above the origin to 0, 11 and 22.
    director->setContentScaleFactor(2);
    const std::vector<LabelAtlas*> rebuilt = labels();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rebuilt[i]->getString(), texts[i]) << "texts carry over to the new labels";
        EXPECT_EQ(rebuilt[i]->getPosition(), director->getVisibleOrigin() + Vec2(0, 11.0f * i));
        EXPECT_FLOAT_EQ(rebuilt[i]->getScale(), 0.5f);
    }
    // The same factor again must change nothing; equal pointers show that the labels were not
    // rebuilt.
    director->setContentScaleFactor(2);
    EXPECT_EQ(labels(), rebuilt);
}

// Pixel sizes and the labels' spacing divide by the factor.
TEST_F(DirectorStatsTest, AFactorThatIsNotFiniteAndAboveZeroIsRefused)
{
    test::attachHeadlessView(director);
    const std::vector<LabelAtlas*> before = labels();
    const float infinity = std::numeric_limits<float>::infinity();
    // NaN needs its own case because every ordered comparison with it is false, so a plain "factor
    // <= 0" check would let it through.
    for (float factor :
         {0.0f, -0.0f, -1.0f, infinity, -infinity, std::numeric_limits<float>::quiet_NaN()})
    {
        test::LogCapture log;
        director->setContentScaleFactor(factor);
        EXPECT_EQ(director->getContentScaleFactor(), 1.0f) << factor;
        EXPECT_EQ(labels(), before) << factor;
        const std::string text = log.text();
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix; the count after it demands a single log line per refusal.
        EXPECT_EQ(text.rfind("Director::setContentScaleFactor: refused ", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }

    // A tiny factor is taken; its spacing is far beyond what an int holds.
    director->setContentScaleFactor(1e-20f);
    // 22 / 1e-20 is about 2.2e21. The whole-number rounding has to happen in floating point, since
    // converting such a value to int is undefined.
    EXPECT_FLOAT_EQ(director->getDrawnBatchesLabel()->getPosition().y
                        - director->getVisibleOrigin().y,
                    std::trunc(22 / 1e-20f));
}

TEST_F(DirectorStatsTest, FrameRateRefreshesEverySixOrSevenFramesAndCountersOnlyOnChange)
{
    test::attachHeadlessView(director);
    runOneSpriteScene();
    director->setDisplayStats(true);
    stepFrames(60);
    EXPECT_EQ(director->getFPSLabel()->getString().rfind("60.0 / ", 0), 0u)
        << director->getFPSLabel()->getString();
    EXPECT_EQ(director->getDrawnBatchesLabel()->getString(), "GL calls:     1");
    EXPECT_EQ(director->getDrawnVerticesLabel()->getString(), "GL verts:     6");

    // A marker text shows when a label is set again.
    std::vector<int> refreshedAt;
    director->getDrawnBatchesLabel()->setString("0");
    for (int frame = 1; frame <= 30; ++frame)
    {
        // Planted again before every frame, so each refresh is seen on its own. The batches label
        // gets its marker only once, as it should never be overwritten while the count stays the
        // same.
        director->getFPSLabel()->setString("0");
        stepFrames(1);
        if (director->getFPSLabel()->getString() != "0")
            refreshedAt.push_back(frame);
    }
    // With gaps of at most seven, thirty frames hold at least 30 / 7, rounded down to 4,
    // refreshes. Gaps are compared instead of frame numbers because the phase depends on the
    // frames run before.
    ASSERT_GE(refreshedAt.size(), 4u);
    for (size_t i = 1; i < refreshedAt.size(); ++i)
    {
        const int gap = refreshedAt[i] - refreshedAt[i - 1];
        EXPECT_TRUE(gap == 6 || gap == 7) << gap;
    }
    EXPECT_EQ(director->getDrawnBatchesLabel()->getString(), "0")
        << "an unchanged draw count leaves its label alone";
}

TEST_F(DirectorStatsTest, StatisticsDrawInTheBottomLeftCornerOnly)
{
    // Wide enough for the 180 x 76 pixels the three labels can cover.
    const int width = 256, height = 128;
    GLViewImpl* view = GLViewImpl::createWithRect("stats", Rect(0, 0, width, height));
    ASSERT_TRUE(view->getEAGLView()->makeCurrent());
    director->setOpenGLView(view);
    director->setClearColor(Color4F(0, 0, 0, 1));
    Scene* scene = Scene::create();
    // Placed outside the label corner in both x and y, so the area that must stay equal holds
    // something other than the clear colour.
    scene->addChild(test::solidSprite(test::kOpaqueWhite, Rect(200, 90, 8, 8)));
    director->runWithScene(scene);
    stepFrames(2);
    const std::vector<std::uint32_t> without = test::readFrameRGBA(width, height);
    director->setDisplayStats(true);
    stepFrames(2);
    const std::vector<std::uint32_t> with = test::readFrameRGBA(width, height);
    int changedInCorner = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t at = size_t(y * width + x);
            if (x < 180 && y < 76)
                changedInCorner += with[at] != without[at];
            else
                ASSERT_EQ(with[at], without[at]) << x << ", " << y;
        }
    // Without this, a display that draws nothing would pass.
    EXPECT_GT(changedInCorner, 0);
}

TEST_F(DirectorStatsTest, AFontThatCannotBeReadLeavesNoLabelsAndFramesStillDraw)
{
    const unsigned char broken[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    // Has to come before the view is attached, because the labels are expected from that point on.
    DirectorServices::setStatsFont(broken, sizeof(broken));
    test::attachHeadlessView(director);
    for (LabelAtlas* label : labels())
        EXPECT_EQ(label, nullptr);
    runOneSpriteScene();
    director->setDisplayStats(true);
    stepFrames(3);
    EXPECT_EQ(test::readPixelRGBA(42, 32), test::kOpaqueWhite);
}

TEST(StatsFontTest, TheBuiltInFontIsAPngOfTheStatedLength)
{
    // The PNG signature is 8 bytes long with its letters after one leading byte, hence the + 1
    // below; the length is asserted first so that the read stays inside the data.
    ASSERT_GT(getFPSImageDataLength(), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(getFPSImageData()) + 1, 3), "PNG");
}

} // namespace
} // namespace kite
