/*
 * Drives touches through the view's own touch handlers and compares the strings they leave in a
 * log. The fixture's log is shared by the touched widgets and by the parent that intercepts their
 * steps, so one comparison checks both which steps were reported and in what order. Each test puts
 * widgets into the running scene, sends begin, move and end steps at GL points, then reads the
 * log. Later tests cover ancestors that block a touch, widgets removed in the middle of a step,
 * and swallowing.
 */
#include "kite/platform/GLView.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Layout.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/ui/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>
#include "tests/support/SceneWithoutDirector.h"

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using TouchEventType = Widget::TouchEventType;
using Log = std::vector<std::string>;

// The view's pixel-to-point conversion is exact only to a few hundredths.
bool isNear(const Vec2& a, const Vec2& b)
{
    return std::abs(a.x - b.x) < 0.1f && std::abs(a.y - b.y) < 0.1f;
}

// Indexes the table by the enum's value, so the names must stay in the enum's order, starting from
// zero.
const char* nameOf(TouchEventType type)
{
    static const char* const names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
    return names[static_cast<int>(type)];
}

// A parent widget that logs the touch steps its children pass up, and may drop the child that
// sends one.
class InterceptingWidget : public Widget
{
public:
    // The log is borrowed, not owned: it must outlive the widget. The tests pass the fixture's
    // log.
    static InterceptingWidget* create(Log* log)
    {
        auto* widget = new (std::nothrow) InterceptingWidget();
        widget->init();
        widget->autorelease();
        widget->log = log;
        // Turned off before the size is set, so the widget keeps the explicit 64 x 48 instead of
        // adapting to its content.
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(64, 48));
        widget->setAnchorPoint(Vec2::ZERO);
        return widget;
    }

    // Logs first, then may remove the sender, and only then calls the base with that same sender.
    // With removeChildOnEnd set, the parent's reference is already gone at that call, so the child
    // must be kept alive by whoever is running the touch step.
    void interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch) override
    {
        log->push_back(std::string("intercept ") + nameOf(event));
        if (removeChildOnEnd && event == TouchEventType::ENDED)
            removeChild(sender);
        Widget::interceptChildTouch(event, sender, touch);
    }

    Log* log = nullptr;
    bool removeChildOnEnd = false;
};

class WidgetTouchTest : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        scene = Scene::create();
        runWithScene(scene);
        stepFrames(1);
    }

    // A touch-enabled 40 x 40 widget at (0, 0), anchored at its bottom left, logging its callbacks.
    Widget* recordingWidget(Node* parent, const Size& size = Size(40, 40))
    {
        Widget* widget = sizedWidget(size, Vec2::ZERO);
        widget->setTouchEnabled(true);
        // Writes to the same log as InterceptingWidget, which lets a test see the parent's and the
        // child's entries interleaved.
        widget->addTouchEventListener(
            [this](Ref*, TouchEventType type) { log.push_back(nameOf(type)); });
        widget->addClickEventListener([this](Ref*) { log.push_back("click"); });
        parent->addChild(widget);
        return widget;
    }

    // One touch step at a GL point; the view counts y from the top.
    void touch(void (GLView::*step)(int, const intptr_t[], const float[], const float[]), float x,
               float y)
    {
        // Flips y against the view's height of 48: GL y 10 is sent as view y 38.
        const float viewY = 48 - y;
        (view()->*step)(1, &touchId, &x, &viewY);
    }
    void begin(float x, float y) { touch(&GLView::handleTouchesBegin, x, y); }
    void move(float x, float y) { touch(&GLView::handleTouchesMove, x, y); }
    void end(float x, float y) { touch(&GLView::handleTouchesEnd, x, y); }
    // Moves on to a new touch id afterwards, so the next tap counts as a separate touch. Bare
    // begin, move and end calls keep the current id and so belong to one touch.
    void tap(float x, float y)
    {
        begin(x, y);
        end(x, y);
        ++touchId;
    }

    Scene* scene = nullptr;
    Log log;
    intptr_t touchId = 1;
};

TEST_F(WidgetTouchTest, APressReleasedInPlaceEndsAndClicks)
{
    InterceptingWidget* parent = InterceptingWidget::create(&log);
    scene->addChild(parent);
    Widget* widget = recordingWidget(parent);
    tap(10, 10);
    // For each step the parent is told before the widget's own callback runs, and the click comes
    // last, after ENDED.
    EXPECT_EQ(log, (Log{"intercept BEGAN", "BEGAN", "intercept ENDED", "ENDED", "click"}));
    EXPECT_TRUE(isNear(widget->getTouchBeganPosition(), Vec2(10, 10)));
    EXPECT_TRUE(isNear(widget->getTouchEndPosition(), Vec2(10, 10)));
    EXPECT_FALSE(widget->isHighlighted());
}

TEST_F(WidgetTouchTest, DraggingOffTheWidgetCancelsWithoutAClick)
{
    Widget* widget = recordingWidget(scene);
    begin(10, 10);
    EXPECT_TRUE(widget->isHighlighted());
    // x = 30 is still inside the 40-point width and x = 60 is not. Both moves are reported, but
    // only the second drops the highlight, and the release out there becomes CANCELED with no
    // click.
    move(30, 10);
    move(60, 10);
    EXPECT_FALSE(widget->isHighlighted()) << "the finger left it";
    end(60, 10);
    EXPECT_EQ(log, (Log{"BEGAN", "MOVED", "MOVED", "CANCELED"}));
    EXPECT_TRUE(isNear(widget->getTouchMovePosition(), Vec2(60, 10)));
}

TEST_F(WidgetTouchTest, MovesWithinFiveWholePointsOfTheStartAreSilent)
{
    recordingWidget(scene);
    begin(10.9f, 20);
    // In whole points x goes from 10 to 15, a distance of 5, which is silent; 16 is a distance of
    // 6 and is reported.
    move(15.2f, 20);
    EXPECT_EQ(log, (Log{"BEGAN"}));
    move(16.0f, 20);
    EXPECT_EQ(log, (Log{"BEGAN", "MOVED"}));
    // The zone still applies after a reported move: (12, 24) is 2 and 4 whole points from the
    // start at (10, 20), so the log does not grow.
    move(12, 24);
    EXPECT_EQ(log, (Log{"BEGAN", "MOVED"})) << "back in the zone";
}

TEST_F(WidgetTouchTest, AWidgetThatDoesNotPropagateReportsNoMovesAndNothingToItsParent)
{
    InterceptingWidget* parent = InterceptingWidget::create(&log);
    scene->addChild(parent);
    Widget* widget = recordingWidget(parent);
    widget->setPropagateTouchEvents(false);
    begin(5, 5);
    // 30 points away on both axes, far past the silent zone, so the missing MOVED comes from the
    // propagation setting. The press and the click still reach the widget's own callbacks.
    move(35, 35);
    move(5, 5);
    end(5, 5);
    EXPECT_EQ(log, (Log{"BEGAN", "ENDED", "click"}));
}

TEST_F(WidgetTouchTest, AWidgetUnderAPlainNodeStillReportsMoves)
{
    // The parent is a Node and not a Widget, so there is nobody to intercept the steps; the
    // 15-point move must be logged all the same.
    Node* plain = Node::create();
    scene->addChild(plain);
    recordingWidget(plain);
    begin(5, 5);
    move(20, 20);
    end(20, 20);
    EXPECT_EQ(log, (Log{"BEGAN", "MOVED", "ENDED", "click"}));
}

TEST_F(WidgetTouchTest, ATouchUnderADisabledWidgetOrAnInvisibleNodeIsNotClaimed)
{
    // The recording widget itself stays enabled and visible in both halves; only its ancestor
    // differs. An empty log also shows that the intercepting parent was not told of the touch.
    InterceptingWidget* disabled = InterceptingWidget::create(&log);
    disabled->setEnabled(false);
    scene->addChild(disabled);
    recordingWidget(disabled);
    tap(10, 10);
    EXPECT_TRUE(log.empty());

    disabled->removeFromParent();
    Node* hiddenInScene = Node::create();
    hiddenInScene->setVisible(false);
    scene->addChild(hiddenInScene);
    recordingWidget(hiddenInScene);
    tap(10, 10);
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTouchTest, APointMustLieInsideEveryClippingLayoutAbove)
{
    Layout* outer = sizedLayout(Layout::LayoutType::ABSOLUTE, Size(32, 24));
    outer->setClippingEnabled(true);
    scene->addChild(outer);
    Widget* widget = recordingWidget(outer, Size(30, 10));
    // The widget spans x 20 to 50 and the layout ends at x = 32. The tap at 40 hits only the
    // widget, the one at 25 hits both.
    widget->setPosition(Vec2(20, 5));
    tap(40, 10);
    EXPECT_TRUE(log.empty()) << "inside the widget, outside the layout";
    tap(25, 10);
    EXPECT_EQ(log.front(), "BEGAN");

    log.clear();
    Layout* inner = sizedLayout(Layout::LayoutType::ABSOLUTE, Size(32, 24));
    inner->setClippingEnabled(true);
    inner->setPosition(Vec2(16, 0));
    outer->addChild(inner);
    widget->removeFromParent();
    inner->addChild(widget);
    // With the inner layout at x = 16 the widget again starts at 16 + 4 = 20. The inner layout
    // reaches x = 48, so 34 lies inside it and the widget but beyond the outer edge at 32, while
    // 25 lies inside all three.
    widget->setPosition(Vec2(4, 5));
    tap(34, 10);
    EXPECT_TRUE(log.empty()) << "inside the inner layout, outside the outer one";
    tap(25, 10);
    EXPECT_EQ(log.front(), "BEGAN");
}

TEST_F(WidgetTouchTest, AWidgetRemovedDuringItsTouchStepsFinishesTheStep)
{
    // The callback drops the parent's reference while the end is reported.
    Widget* widget = recordingWidget(scene);
    // Takes the place of the logging callback from recordingWidget, which is why BEGAN appears
    // once below; the click listener stays.
    widget->addTouchEventListener([&](Ref*, TouchEventType type) {
        log.push_back(nameOf(type));
        if (type == TouchEventType::ENDED)
            widget->removeFromParent();
    });
    // A frame empties the autorelease pool, leaving the parent's reference as the last one.
    // Without it the pool could keep the widget alive and the test would prove nothing.
    stepFrames(1);
    ASSERT_EQ(widget->getReferenceCount(), 1u) << "the parent holds the only reference";
    tap(10, 10);
    // The click arrives after the callback has dropped that last reference, so the touch step has
    // to hold one of its own until it is done.
    EXPECT_EQ(log, (Log{"BEGAN", "ENDED", "click"}));

    // A parent that drops the child when it passes the end up.
    log.clear();
    InterceptingWidget* parent = InterceptingWidget::create(&log);
    parent->removeChildOnEnd = true;
    scene->addChild(parent);
    Widget* child = recordingWidget(parent);
    stepFrames(1);
    ASSERT_EQ(child->getReferenceCount(), 1u);
    tap(10, 10);
    // Here the removal happens earlier, before the child's own ENDED callback, and both that
    // callback and the click must still run.
    EXPECT_EQ(log, (Log{"intercept BEGAN", "BEGAN", "intercept ENDED", "ENDED", "click"}));
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST_F(WidgetTouchTest, SwallowingFollowsTheListenerWhileTouchIsEnabled)
{
    int behind = 0;
    EventListenerTouchOneByOne* fallback = EventListenerTouchOneByOne::create();
    // Counts the touches that get past the widget: it moves only when the widget does not swallow
    // or does not listen.
    fallback->onTouchBegan = [&](Touch*, Event*) {
        ++behind;
        return true;
    };
    eventDispatcher->addEventListenerWithFixedPriority(fallback, 1);

    Widget* widget = sizedWidget(Size(40, 40), Vec2::ZERO);
    scene->addChild(widget);
    widget->setSwallowTouches(false);
    EXPECT_FALSE(widget->isSwallowTouches()) << "no listener yet";
    widget->setTouchEnabled(true);
    // Enabling twice must not register a second listener, which would make the tap below count 2
    // in began.
    widget->setTouchEnabled(true);
    EXPECT_TRUE(widget->isSwallowTouches()) << "a fresh listener swallows";
    int began = 0;
    widget->addTouchEventListener(
        [&](Ref*, TouchEventType type) { began += type == TouchEventType::BEGAN; });
    tap(10, 10);
    EXPECT_EQ(began, 1) << "one listener";
    EXPECT_EQ(behind, 0);

    widget->setSwallowTouches(false);
    tap(10, 10);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(behind, 1);

    widget->setTouchEnabled(false);
    EXPECT_FALSE(widget->isSwallowTouches());
    tap(10, 10);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(behind, 2);
    // The callback refers to the local counter, so the listener has to leave the dispatcher before
    // the test returns.
    eventDispatcher->removeEventListener(fallback);
}

} // namespace
