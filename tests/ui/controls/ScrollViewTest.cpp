/*
 * Tests a scroll view with scripted fingers: dragging, flinging, bouncing, pinching, animated
 * moves, leaving the scene and clipping. Fingers are followed by number, and each test steps
 * frames to let flings and animations run. The content offset is the container's position, so
 * scrolling towards the top of the content makes it more negative. A recording delegate counts the
 * notices sent on the way, while the last tests read pixels back to see where the content is
 * drawn.
 */
#include "kite/runtime/Color4B.h"
#include "kite/scene/ClippingRectangleNode.h"
#include "kite/scene/LayerColor.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/ui/controls/ScrollViewTestSupport.h"

#include <gtest/gtest.h>

namespace kite::test {
namespace {

using extension::ScrollView;

class LayerScrollViewTest : public ScrollScreenFixture
{
protected:
    // A vertical view of 40 x 40 at the scene's origin over a container 40 x 200.
    ScrollView* verticalView(bool bounceable = true)
    {
        auto* view = ScrollView::create(Size(40, 40));
        // 200 of content in a window of 40 leaves 160 hidden, so offsets run from -160, the top of
        // the content, to 0, its bottom.
        view->setContentSize(Size(40, 200));
        view->setDirection(ScrollView::VERTICAL);
        view->setBounceable(bounceable);
        // Attached after the setup, so sizing the view adds nothing to the recorded counts.
        view->setDelegate(&delegate);
        scene->addChild(view);
        return view;
    }

    RecordingScrollDelegate delegate;
};

TEST_F(LayerScrollViewTest, DragPastTheTopIsResistedFlingsAndSpringsBack)
{
    ScrollView* view = verticalView();
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -160));
    // Starts already 10 past the limit of 0, so the whole drag is in the zone where movement is
    // resisted.
    view->setContentOffset(Vec2(0, 10));
    fingerDown(1, 20, 5);
    fingerMove(1, 20, 15); // past the threshold: no jump
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 10));
    fingerMove(1, 20, 35);
    // The finger moves 20 but the content follows by 20 * 0.35 = 7, from 10 to 17.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 10 + 20 * 0.35f);
    fingerUp(1, 20, 35);
    // The fling's first step passes the inset limit (8 = 20 % of 40): it stops there...
    stepFrames(1);
    const float stopped = view->getContentOffset().y;
    EXPECT_GE(stopped, 8.0f);
    // ...and springs back within 0.15 s.
    stepFrames(11);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isDragging());
}

TEST_F(LayerScrollViewTest, WithoutBounceTheContentNeverLeavesItsLimits)
{
    ScrollView* view = verticalView(false);
    view->setContentOffset(Vec2(0, 50));
    // Without bounce the setter itself clamps 50 to the limit of 0.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    fingerDown(1, 20, 5);
    fingerMove(1, 20, 15);
    fingerMove(1, 20, 39);
    fingerUp(1, 20, 39);
    stepFrames(30);
    fingerDown(2, 20, 39);
    fingerMove(2, 20, 25);
    // After a long drag towards the other limit the release flings the content on, so the 60
    // frames that follow test the -160 end as well.
    for (float y = 20; y >= -35; y -= 5)
        fingerMove(2, 20, y);
    fingerUp(2, 20, -35);
    stepFrames(60);
    ASSERT_FALSE(delegate.offsets.empty());
    // Looks at each notified offset and not just the last, so an overshoot of a single frame fails
    // too.
    for (const Vec2& offset : delegate.offsets)
    {
        EXPECT_GE(offset.y, -160.0f);
        EXPECT_LE(offset.y, 0.0f);
    }
}

TEST_F(LayerScrollViewTest, TheMoveThresholdNeitherScrollsNorJumps)
{
    ScrollView* view = verticalView();
    view->setContentOffset(Vec2(0, -80));
    fingerDown(1, 20, 10);
    // The threshold is 7 / 160 * 163, about 7.13 points, so 7 stays below it and the 7.25 of the
    // next move passes it.
    fingerMove(1, 20, 17); // 7 points: below 7/160 inch at 163 dpi
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -80));
    fingerMove(1, 20, 17.25f);
    EXPECT_TRUE(view->isTouchMoved());
    // The move that crosses the threshold just starts the scroll. Its distance is dropped, so the
    // content does not jump by 7.25; the next 2 points take it from -80 to -78.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -80));
    fingerMove(1, 20, 19.25f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -78);
    fingerUp(1, 20, 19.25f);
}

TEST_F(LayerScrollViewTest, FixedScaleStillNotifiesZoomAndScroll)
{
    ScrollView* view = verticalView();
    // The view has no scale range set, so 2 is clamped back to 1. The notices still go out,
    // because 2 differs from the current scale.
    view->setZoomScale(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_EQ(delegate.scrolls, 1);
    view->setZoomScale(1); // the same scale: nothing
    EXPECT_EQ(delegate.zooms, 1);
}

TEST_F(LayerScrollViewTest, ThreeFingersFreezeThePinchWhichGoesOnWithTwo)
{
    auto* view = ScrollView::create(Size(64, 48));
    view->setContentSize(Size(64, 48));
    view->setMinScale(0.25f);
    view->setMaxScale(4);
    scene->addChild(view);
    fingerDown(1, 10, 10);
    fingerDown(2, 30, 10); // pinch length 20
    fingerDown(3, 20, 30);
    EXPECT_EQ(view->getTouchCount(), 3u);
    fingerDown(4, 40, 30); // a fourth is refused
    EXPECT_EQ(view->getTouchCount(), 3u);
    // These moves put the first two fingers 50 apart, which would zoom to 2.5 if the pinch were
    // live.
    fingerMove(1, 0, 10);
    fingerMove(2, 50, 10);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    fingerUp(3, 20, 30);
    // The starting length is not taken again when the third finger lifts: measured against the 50
    // of that moment, 40 would give 0.8.
    fingerMove(2, 40, 10); // 40 apart against the 20 taken when the second finger landed
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
}

TEST_F(LayerScrollViewTest, ASecondFingerAfterScrollingStartedIsRefused)
{
    ScrollView* view = verticalView();
    view->setContentOffset(Vec2(0, -80));
    fingerDown(1, 20, 5);
    // 15 points is past the threshold, so the touch is a scroll from here on and a second finger
    // cannot turn it into a pinch.
    fingerMove(1, 20, 20);
    fingerDown(2, 30, 30);
    EXPECT_EQ(view->getTouchCount(), 1u);
    EXPECT_TRUE(view->isDragging());
}

TEST_F(LayerScrollViewTest, AnimatedOffsetNotifiesEachFrameAndOnceAtTheEnd)
{
    ScrollView* view = verticalView();
    view->setContentOffsetInDuration(Vec2(0, -60), 0.1f);
    // 0.1 s is about 6 frames at 60 per second, so 12 leave room for the move to finish.
    stepFrames(12);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -60));
    // One notice per frame of the move, and the ending one.
    EXPECT_GE(delegate.scrolls, 6);
    EXPECT_EQ(delegate.offsets.back(), Vec2(0, -60));
    const int settled = delegate.scrolls;
    stepFrames(5);
    // A count that no longer grows shows that the per-frame notices stop with the move.
    EXPECT_EQ(delegate.scrolls, settled);
}

TEST_F(LayerScrollViewTest, AnEndingMoveWhoseViewIsGoneDoesNothing)
{
    ScrollView* view = verticalView();
    Node* container = view->getContainer();
    // Keeps the container alive once its view has let go of it.
    container->retain();
    view->setContentOffsetInDuration(Vec2(0, -60), 0.1f);
    stepFrames(2);
    // The container outlives its view and finishes its move in another parent.
    view->removeChild(container, false);
    view->removeFromParent();
    // Back on a running scene, the move goes on to its end, where its notice has no view left to
    // go to.
    scene->addChild(container);
    stepFrames(12);
    EXPECT_EQ(container->getPosition(), Vec2(0, -60));
    container->removeFromParent();
    container->release();
}

TEST_F(LayerScrollViewTest, LeavingTheSceneMidPinchForgetsTheTouches)
{
    auto* view = ScrollView::create(Size(64, 48));
    scene->addChild(view);
    fingerDown(1, 10, 10);
    fingerDown(2, 30, 10);
    // Without this the removal could destroy the view; the scene holds it again before the
    // release.
    view->retain();
    view->removeFromParent();
    EXPECT_EQ(view->getTouchCount(), 0u);
    scene->addChild(view);
    view->release();
    fingerDown(3, 20, 20);
    // A finger left over from before would make this count higher, or turn the new touch into part
    // of a pinch.
    EXPECT_EQ(view->getTouchCount(), 1u);
    EXPECT_TRUE(view->isDragging());
}

// ---- pixels -------------------------------------------------------------------------------------

constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0x00FF00FFu;
constexpr std::uint32_t kBlue = 0x0000FFFFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A 32 x 24 view at (16, 12) over a 64 x 48 container: red and green below, blue and white above.
ScrollView* quadrantView()
{
    auto* view = ScrollView::create(Size(32, 24));
    view->setPosition(16, 12);
    view->setContentSize(Size(64, 48));
    const std::uint32_t colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i)
    {
        const std::uint32_t c = colours[i];
        // Splits 0xRRGGBBAA into bytes: the shift by 24 gives red, by 16 green and by 8 blue.
        auto* quadrant =
            LayerColor::create(Color4B(c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, 0xFF), 32, 24);
        // The remainder picks the column and the quotient the row: i = 2, blue, goes to (0, 24).
        quadrant->setPosition((i % 2) * 32.0f, (i / 2) * 24.0f);
        view->addChild(quadrant);
    }
    return view;
}

TEST_F(LayerScrollViewTest, DrawsOnlyInsideItsRectangle)
{
    ScrollView* view = quadrantView();
    scene->addChild(view);
    stepFrames(1);
    // The view covers x 16..48 and y 12..36. At offset 0 the red quadrant fills it exactly, so
    // points near two opposite corners are both red, and 50 and 40 lie just outside.
    EXPECT_EQ(readPixelRGBA(20, 14), kRed);
    EXPECT_EQ(readPixelRGBA(44, 34), kRed);
    EXPECT_EQ(readPixelRGBA(50, 14), kClearColour);
    EXPECT_EQ(readPixelRGBA(20, 40), kClearColour);
    // Moves the container one quadrant to the left, which brings green into the window.
    view->setContentOffset(Vec2(-32, 0));
    stepFrames(1);
    EXPECT_EQ(readPixelRGBA(20, 14), kGreen);
    EXPECT_EQ(readPixelRGBA(50, 14), kClearColour);
}

TEST_F(LayerScrollViewTest, AParentScissorThatMissesTheViewHidesItAndStaysInForce)
{
    // The box ends at 10 and the view begins at (16, 12), so they share no pixel.
    auto* clipper = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    clipper->addChild(quadrantView());
    // Drawn after the view: still clipped by the parent's box.
    clipper->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 64, 48));
    scene->addChild(clipper);
    stepFrames(1);
    EXPECT_EQ(readPixelRGBA(5, 5), kWhite);
    // Red here would mean the view replaced the parent's box with its own; white here or at (40,
    // 30) would mean the box was lost after the view was drawn.
    EXPECT_EQ(readPixelRGBA(20, 14), kClearColour);
    EXPECT_EQ(readPixelRGBA(40, 30), kClearColour);
}

} // namespace
} // namespace kite::test
