#include "kite/ui/Button.h"
#include "kite/ui/ScrollView.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Events = std::vector<int>;

class ScrollViewTest : public WidgetScreenFixture
{
protected:
    // A vertical 40 x 30 view at `origin` in the running scene, showing the top of a 40 x `innerHeight`
    // content area, logging its events.
    ScrollView* runningView(float innerHeight, const Vec2& origin = Vec2::ZERO)
    {
        ScrollView* view = ScrollView::create();
        view->setContentSize(Size(40, 30));
        view->setPosition(origin);
        view->setInnerContainerSize(Size(40, innerHeight));
        view->addEventListener([this](Ref* sender, ScrollView::EventType event) {
            EXPECT_TRUE(dynamic_cast<ScrollView*>(sender));
            events.push_back(static_cast<int>(event));
        });
        scene->addChild(view);
        stepFrames(1);
        events.clear();
        return view;
    }

    void drag(float x, float fromY, float toY)
    {
        touchBegin(x, fromY);
        touchMove(x, toY);
        touchEnd(x, toY);
    }

    static float innerY(ScrollView* view) { return view->getInnerContainer()->getPositionY(); }

    Events events;
};

TEST_F(ScrollViewTest, ANewViewScrollsVerticallyAndItsContentFollowsTheViewSize)
{
    ScrollView* view = ScrollView::create();
    EXPECT_EQ(view->getDescription(), "ScrollView");
    EXPECT_EQ(view->getDirection(), ScrollView::VERTICAL);
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_TRUE(view->isInertiaScrollEnabled());
    EXPECT_TRUE(view->isClippingEnabled());
    EXPECT_FALSE(view->getInnerContainer()->isTouchEnabled());

    view->setContentSize(Size(40, 30));
    EXPECT_EQ(view->getInnerContainerSize(), Size(40, 30));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2::ZERO);

    // Never smaller than the view.
    view->setInnerContainerSize(Size(10, 10));
    EXPECT_EQ(view->getInnerContainerSize(), Size(40, 30));
    // Growing by 100 keeps the top in view.
    view->setInnerContainerSize(Size(40, 130));
    EXPECT_FLOAT_EQ(innerY(view), -100);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getTopBoundary(), 30);

    // Children go to the content.
    Widget* child = Widget::create();
    view->addChild(child, 0, "child");
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("child"), child);
    EXPECT_EQ(view->getChildrenCount(), 1);
    view->removeAllChildren();
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0);
}

TEST_F(ScrollViewTest, AViewMadeByNewIgnoresChildAndScrollOperations)
{
    auto* view = new ScrollView();
    EXPECT_EQ(view->getInnerContainer(), nullptr);
    view->addChild(Widget::create());
    view->scrollToTop(1, true);
    view->jumpToPercentVertical(50);
    view->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view->getChildrenCount(), 0);
    EXPECT_EQ(view->getChildByTag(1), nullptr);
    view->release();
}

TEST_F(ScrollViewTest, DraggingWithBounceOffStopsExactlyAtTheEdges)
{
    ScrollView* view = runningView(90);
    ASSERT_FLOAT_EQ(innerY(view), -60);

    // Down past the top: nothing moves.
    drag(20, 28, 8);
    EXPECT_FLOAT_EQ(innerY(view), -60);
    EXPECT_EQ(events, (Events{4, 0}));

    events.clear();
    drag(20, 2, 46);
    EXPECT_NEAR(innerY(view), -16, 0.1);
    EXPECT_EQ(events, (Events{4}));
    events.clear();
    drag(20, 2, 46);
    EXPECT_FLOAT_EQ(innerY(view), 0);
    EXPECT_EQ(events, (Events{4, 1}));
}

TEST_F(ScrollViewTest, WithBounceOnThePulledContentSpringsBackInAFifthOfASecond)
{
    struct Case
    {
        const char* what;
        float fromY, toY;
        float startPercent;
        // Where the pulled edge stops, which edge, and the events.
        float pulledY, restingY;
        Events atPull, atRelease, atArrival;
    };
    // View 30 high, content 90: the top may come down to 20, the bottom up to 10.
    const std::vector<Case> cases = {
        {"down past the top", 28, 8, 0, -70, -60, {4, 0}, {0}, {5}},
        {"up past the bottom", 5, 25, 100, 10, 0, {4, 1}, {1}, {6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScrollView* view = runningView(90);
        view->setBounceEnabled(true);
        view->jumpToPercentVertical(c.startPercent);
        events.clear();

        touchBegin(20, c.fromY);
        touchMove(20, c.toY);
        EXPECT_NEAR(innerY(view), c.pulledY, 0.1);
        EXPECT_EQ(events, c.atPull);
        events.clear();
        touchEnd(20, c.toY);
        EXPECT_EQ(events, c.atRelease);
        EXPECT_TRUE(view->isBouncing());
        events.clear();

        stepFrames(11);
        EXPECT_TRUE(view->isBouncing());
        stepFrames(2);
        EXPECT_FALSE(view->isBouncing());
        EXPECT_FLOAT_EQ(innerY(view), c.restingY);
        EXPECT_EQ(events, c.atArrival);
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, OnlyALongEnoughTouchWithInertiaOnFlings)
{
    struct Case
    {
        const char* what;
        bool inertia;
        int framesHeld;
        bool flings;
    };
    const std::vector<Case> cases = {
        {"a tap-length touch", true, 0, false},
        {"inertia off", false, 3, false},
        {"a held touch", true, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScrollView* view = runningView(3000);
        view->setInertiaScrollEnabled(c.inertia);
        touchBegin(20, 5);
        stepFrames(c.framesHeld);
        touchMove(20, 45);
        touchEnd(20, 45);
        EXPECT_EQ(view->isAutoScrolling(), c.flings);
        const float released = innerY(view);
        stepFrames(1);
        if (c.flings)
        {
            // 40 points in 0.05 s is 800 points/s; the first frame runs at that speed less its
            // deceleration of 1000 points/s² over half the frame.
            const double dt = 1.0 / 60;
            EXPECT_NEAR(innerY(view) - released, (800 - 1000 * dt / 2) * dt, 0.05);
        }
        else
            EXPECT_FLOAT_EQ(innerY(view), released);
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AFastFlingIsCappedAndSlowsAtAThousandPointsPerSecondSquared)
{
    ScrollView* view = runningView(3000);
    touchBegin(20, 2);
    stepFrames(2);
    touchMove(20, 46);
    touchEnd(20, 46);
    // 44 points in a thirtieth of a second would be 1320 points/s.
    const float released = innerY(view);
    stepFrames(62);
    // Capped at 1000 and slowing by 1000 each second, it stops after one second, 500 points on.
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(innerY(view) - released, 500, 1);
}

TEST_F(ScrollViewTest, ScrollToPercentReachesTheMiddleAfterItsTime)
{
    for (bool attenuated : {true, false})
    {
        SCOPED_TRACE(attenuated ? "attenuated" : "constant speed");
        ScrollView* view = runningView(90);
        view->scrollToPercentVertical(50, 1.0f, attenuated);
        stepFrames(30);
        const float firstHalf = innerY(view) + 60;
        stepFrames(31);
        const float secondHalf = innerY(view) + 60 - firstHalf;
        EXPECT_FALSE(view->isAutoScrolling());
        if (attenuated)
        {
            EXPECT_NEAR(innerY(view), -30, 0.1);
            EXPECT_GT(firstHalf, 2 * secondHalf);
        }
        else
        {
            EXPECT_FLOAT_EQ(innerY(view), -30);
            EXPECT_NEAR(firstHalf, 15, 0.01);
        }
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AButtonInsideKeepsAShortTouchAndLosesALongerOne)
{
    struct Case
    {
        float moveBy;
        bool highlighted;
        float scrolled;
    };
    // The view's pixel-to-point conversion is exact only to a few hundredths: 4 stays inside the
    // 5-point cancel distance for sure.
    for (const Case& c : {Case{4, true, 0}, Case{10, false, 10}})
    {
        SCOPED_TRACE(c.moveBy);
        ScrollView* view = runningView(90);
        Button* button = Button::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(40, 90));
        button->setAnchorPoint(Vec2::ZERO);
        view->addChild(button);
        stepFrames(1);
        touchBegin(20, 10);
        EXPECT_TRUE(button->isHighlighted());
        touchMove(20, 10 + c.moveBy);
        EXPECT_EQ(button->isHighlighted(), c.highlighted);
        EXPECT_NEAR(innerY(view), -60 + c.scrolled, 0.1);
        touchEnd(20, 10 + c.moveBy);
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, JumpsPlaceTheContentAtOnceWithoutEvents)
{
    ScrollView* view = runningView(90);
    view->jumpToPercentVertical(100);
    EXPECT_FLOAT_EQ(innerY(view), 0);
    view->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(innerY(view), -60);
    EXPECT_TRUE(events.empty());

    // The corner and both-direction forms need both directions.
    view->setInnerContainerSize(Size(100, 90));
    const Vec2 before = view->getInnerContainer()->getPosition();
    view->jumpToBottomRight();
    view->jumpToPercentBothDirection(Vec2(50, 50));
    view->scrollToBottomLeft(1, false);
    stepFrames(2);
    EXPECT_EQ(view->getInnerContainer()->getPosition(), before);

    view->setDirection(ScrollView::BOTH);
    view->jumpToBottomRight();
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2(-60, 0));
    view->jumpToPercentBothDirection(Vec2(50, 0));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2(-30, -60));
}

// A scroll of no duration would move at an infinite speed.
TEST_F(ScrollViewTest, AScrollOfNoDurationLandsAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<void(ScrollView*)> scroll;
        Vec2 destination;
    };
    const std::vector<Case> cases = {
        {"scrollToTop(0, true)", [](ScrollView* v) { v->scrollToTop(0, true); }, Vec2(0, -60)},
        {"scrollToPercentVertical(50, -1, false)",
         [](ScrollView* v) { v->scrollToPercentVertical(50, -1, false); }, Vec2(0, -30)},
        {"scrollToBottomRight(0, false)", [](ScrollView* v) { v->scrollToBottomRight(0, false); },
         Vec2(-60, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScrollView* view = runningView(90);
        view->setDirection(ScrollView::BOTH);
        view->setInnerContainerSize(Size(100, 90));
        view->jumpToPercentBothDirection(Vec2(0, 100));
        view->scrollToBottom(1, false);
        c.scroll(view);
        stepFrames(3);
        const Vec2 pos = view->getInnerContainer()->getPosition();
        EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y));
        EXPECT_EQ(pos, c.destination);
        EXPECT_FALSE(view->isAutoScrolling());
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, TheViewShowsAClippedWindowOntoItsContent)
{
    ScrollView* view = runningView(90, Vec2(10, 10));
    const Color3B bands[] = {Color3B::BLUE, Color3B::GREEN, Color3B::RED};
    for (int i = 0; i < 3; ++i)
    {
        Layout* band = Layout::create();
        band->setContentSize(Size(40, 30));
        band->setPosition(Vec2(0, 30.0f * i));
        band->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        band->setBackGroundColor(bands[i]);
        view->addChild(band);
    }
    auto colourAt = [this](int x, int y) {
        drawFrame(scene);
        return readPixelRGBA(x, y);
    };
    EXPECT_TRUE(isNearRGB(colourAt(30, 25), 255, 0, 0));
    // Around the view, the background.
    for (const Vec2& outside : {Vec2(5, 25), Vec2(55, 25), Vec2(30, 5), Vec2(30, 45)})
        EXPECT_EQ(colourAt(int(outside.x), int(outside.y)), kClearColour);
    view->jumpToPercentVertical(50);
    EXPECT_TRUE(isNearRGB(colourAt(30, 25), 0, 255, 0));
    EXPECT_TRUE(isNearRGB(colourAt(30, 38), 0, 255, 0));
    view->jumpToPercentVertical(100);
    EXPECT_TRUE(isNearRGB(colourAt(30, 25), 0, 0, 255));

    // A drag of 10 points down brings the green band 10 rows down.
    view->jumpToPercentVertical(50);
    drag(30, 30, 20);
    EXPECT_TRUE(isNearRGB(colourAt(30, 38), 255, 0, 0));
    EXPECT_TRUE(isNearRGB(colourAt(30, 28), 0, 255, 0));
}

} // namespace
