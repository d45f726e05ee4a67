/*
 * Tests the base control's enabled state, its tables of targets per event and its handling of
 * touches, then the colour, rectangle and sprite helpers. Events are bits in a mask: adding,
 * removing and sending walk the mask and act on the list of each event named in it. The cases pin
 * down what happens to those lists when arguments are null, when a target dies, and when a handler
 * edits the list that is being sent. The helper tests compare results with worked values.
 */
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/Touch.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/controls/Control.h"
#include "kite/ui/controls/ControlUtils.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <cmath>

namespace kite {
namespace {

using extension::Control;
using extension::ControlEvent;
using extension::ControlState;
using extension::ControlUtils;

class ControlTest : public test::ControlScreenFixture
{
protected:
    // Takes a single event, not a mask, because the control keeps one list per event.
    size_t listSize(Control* control, ControlEvent event)
    {
        return control->invocationsForControlEvent(event).size();
    }
};

TEST_F(ControlTest, NewControlIsEnabledNormalAndFollowsEnabledWithItsState)
{
    Control* control = Control::create();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(control->isSelected());
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isOpacityModifyRGB());
    EXPECT_EQ(control->getState(), ControlState::NORMAL);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), ControlState::DISABLED);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), ControlState::NORMAL);
}

TEST_F(ControlTest, BareControlLeavesTheTouchToAListenerBelow)
{
    Control* control = Control::create();
    // The control is on the scene, so it does get a chance at the tap and has to decline it.
    addToScene(control, Vec2::ZERO);
    int reachedBelow = 0;
    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](Touch*, Event*) {
        ++reachedBelow;
        return true;
    };
    eventDispatcher->addEventListenerWithFixedPriority(below, 1);
    tap(10, 10);
    // The listener's lambda refers to a local of this test, so it must not stay registered once
    // the test returns.
    eventDispatcher->removeEventListener(below);
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(ControlTest, TargetTablesAddRemoveAndIgnoreBitsOutsideTheNineEvents)
{
    Control* control = Control::create();
    // Created with new, so the test owns this reference until the release at the end; the
    // control's lists are not relied on to keep it alive.
    auto* other = new test::RecordingTarget();

    // 2 + 256 names two events, so one call puts an invocation in two lists, and one removal with
    // the same mask clears both.
    control->addTargetForControlEvents(target, test::RecordingTarget::action(), 2 + 256);
    EXPECT_EQ(listSize(control, ControlEvent::DRAG_INSIDE), 1u);
    EXPECT_EQ(listSize(control, ControlEvent::VALUE_CHANGED), 1u);
    control->removeTargetForControlEvents(target, test::RecordingTarget::action(), 2 + 256);
    EXPECT_EQ(listSize(control, ControlEvent::DRAG_INSIDE), 0u);
    EXPECT_EQ(listSize(control, ControlEvent::VALUE_CHANGED), 0u);

    // Null target and action empty the list, whoever is in it.
    control->addTargetForControlEvents(target, test::RecordingTarget::action(), 1);
    control->addTargetForControlEvents(other, test::RecordingTarget::action(), 1);
    // Two different targets are in the list by now, and both go.
    control->removeTargetForControlEvents(nullptr, nullptr, 1);
    EXPECT_EQ(listSize(control, ControlEvent::TOUCH_DOWN), 0u);

    // A target alone removes its invocations whatever their action, and only its own.
    control->addTargetForControlEvents(target, test::RecordingTarget::action(), 1);
    control->addTargetForControlEvents(target, test::RecordingTarget::otherAction(), 1);
    control->addTargetForControlEvents(other, test::RecordingTarget::action(), 1);
    // The list holds two invocations of this target with different actions and one of the other
    // target. The null action matches both of the first, which leaves one.
    control->removeTargetForControlEvents(target, nullptr, 1);
    ASSERT_EQ(listSize(control, ControlEvent::TOUCH_DOWN), 1u);
    EXPECT_EQ(control->invocationsForControlEvent(ControlEvent::TOUCH_DOWN).at(0)->getTarget(),
              other);

    // Mask 0 and the bits above the ninth event do nothing anywhere.
    control->addTargetForControlEvents(target, test::RecordingTarget::action(), 0);
    // The nine events use bits 0 to 8, up to 256. 1 << 9 is 512, the first bit past them.
    control->addTargetForControlEvents(target, test::RecordingTarget::action(), 1 << 9);
    control->sendActionsForControlEvents(0);
    control->sendActionsForControlEvents(1 << 9);
    control->removeTargetForControlEvents(other, nullptr, 1 << 9);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_TRUE(other->calls.empty());
    // The entry left from above survives, so neither the added masks nor the removal with a bit
    // out of range touched this list.
    EXPECT_EQ(listSize(control, ControlEvent::TOUCH_DOWN), 1u);
    other->release();
}

TEST_F(ControlTest, SendCallsEachEventsInvocationsInOrderWithTheControl)
{
    Control* control = Control::create();
    auto* second = new test::RecordingTarget();
    std::vector<test::RecordingTarget*> order;
    // This target is in both lists and the second in one, so a send of both bits reaches them a
    // different number of times.
    control->addTargetForControlEvents(target, test::RecordingTarget::action(), 1 + 32);
    control->addTargetForControlEvents(second, test::RecordingTarget::action(), 32);
    control->sendActionsForControlEvents(1 + 32);
    // One send covers both bits, starting from the lowest.
    EXPECT_EQ(target->events(), (std::vector<int>{1, 32}));
    EXPECT_EQ(second->events(), (std::vector<int>{32}));
    EXPECT_EQ(target->calls.at(0).sender, control);
    second->release();
}

TEST_F(ControlTest, DestroyedTargetIsSkipped)
{
    Control* control = Control::create();
    auto* doomed = new test::RecordingTarget();
    control->addTargetForControlEvents(doomed, test::RecordingTarget::action(), 256);
    // Registered after the doomed target, so the dispatch meets the dead one first and has to go
    // on to this one.
    watch(control, 256);
    // Drops the last reference the test holds while the target is still registered.
    doomed->release();
    control->sendActionsForControlEvents(256);
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
}

// Removes every target of the event it is called for, from inside the dispatch.
class RemovingTarget : public Ref
{
public:
    void removeAll(Ref* sender, ControlEvent event)
    {
        ++calls;
        // Empties the very list that is being sent. The sender has to be the control for this cast
        // to hold.
        static_cast<Control*>(sender)->removeTargetForControlEvents(nullptr, nullptr,
                                                                    static_cast<int>(event));
    }
    int calls = 0;
};

TEST_F(ControlTest, ChangesMadeDuringADispatchCountFromTheNextOne)
{
    Control* control = Control::create();
    auto* remover = new RemovingTarget();
    // Converts a member of RemovingTarget to the general handler type, so it may be called only on
    // objects of that class. It is registered first, so it runs before the recording target.
    control->addTargetForControlEvents(
        remover, static_cast<Control::ActionHandler>(&RemovingTarget::removeAll), 1);
    watch(control, 1);
    control->sendActionsForControlEvents(1);
    EXPECT_EQ(remover->calls, 1);
    // The recording target is still called although the list was emptied before its turn: a
    // dispatch works from the list as it was at the start.
    EXPECT_EQ(target->events(), (std::vector<int>{1}));
    control->sendActionsForControlEvents(1);
    // The second send finds an empty list, so the record stays at one event.
    EXPECT_EQ(target->events(), (std::vector<int>{1}));
    remover->release();
}

TEST_F(ControlTest, WithoutParentOrTouchTheTouchIsOutsideAtTheOrigin)
{
    Control* control = Control::create();
    EXPECT_FALSE(control->isTouchInside(nullptr));
    EXPECT_EQ(control->getTouchLocation(nullptr), Vec2::ZERO);
    Touch touch;
    // A real touch at (5, 5) is no more inside than a null one, since a control without a parent
    // has no place to compare it with.
    touch.setTouchInfo(0, 5, 5);
    EXPECT_FALSE(control->isTouchInside(&touch));
}

// ---- the utilities --------------------------------------------------------------------------------

bool near(double a, double b)
{
    // A comparison with NaN is false, so a NaN result fails the check instead of slipping through.
    return std::fabs(a - b) < 1e-6;
}

TEST(ControlUtilsTest, ConvertsBetweenRGBAndHSV)
{
    struct Row
    {
        extension::RGBA rgb;
        extension::HSV hsv;
    };
    // HSV from RGB; greys have hue 0, black -1.
    const Row fromRGB[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},
        {{0, 0, 1, 1}, {240, 1, 1}},
        {{0, 0, 0, 1}, {-1, 0, 0}},
        {{0.5, 0.5, 0.5, 1}, {0, 0, 0.5}},
    };
    for (const Row& row : fromRGB)
    {
        const extension::HSV hsv = ControlUtils::HSVfromRGB(row.rgb);
        // Pure blue has its maximum in blue and its minimum at 0, which gives saturation 1 and hue
        // 240.
        EXPECT_TRUE(near(hsv.h, row.hsv.h) && near(hsv.s, row.hsv.s) && near(hsv.v, row.hsv.v))
            << row.rgb.r << "," << row.rgb.g << "," << row.rgb.b << " gave " << hsv.h << ","
            << hsv.s << "," << hsv.v;
    }
    // RGB from HSV; hue 360 is hue 0, and no saturation is the grey of the value.
    const Row fromHSV[] = {
        {{0, 1, 0, 1}, {120, 1, 1}},
        {{1, 0, 0, 1}, {360, 1, 1}},
        {{0.5, 0.5, 0.5, 1}, {120, 0, 0.5}},
        {{0.5, 0.5, 0.5, 1}, {NAN, 0, 0.5}},
    };
    for (const Row& row : fromHSV)
    {
        const extension::RGBA rgb = ControlUtils::RGBfromHSV(row.hsv);
        // HSV carries no alpha, so the result has to be opaque. In the last row the hue is NaN and
        // must not reach the colour, because saturation 0 leaves just the value.
        EXPECT_TRUE(near(rgb.r, row.rgb.r) && near(rgb.g, row.rgb.g) && near(rgb.b, row.rgb.b)
                    && rgb.a == 1)
            << row.hsv.h << "," << row.hsv.s << "," << row.hsv.v << " gave " << rgb.r << ","
            << rgb.g << "," << rgb.b;
    }
}

TEST(ControlUtilsTest, RectUnionCoversBothRectangles)
{
    // x runs from min(0, 5) = 0 to max(10, 15) = 15, and y from min(0, -5) = -5 to max(10, 5) =
    // 10, so both sides are 15.
    EXPECT_EQ(ControlUtils::RectUnion(Rect(0, 0, 10, 10), Rect(5, -5, 10, 10)),
              Rect(0, -5, 15, 15));
    // A zero rectangle is the point (0, 0).
    EXPECT_EQ(ControlUtils::RectUnion(Rect::ZERO, Rect(5, 5, 10, 10)), Rect(0, 0, 15, 15));
}

TEST_F(ControlTest, AddSpriteToTargetOfAMissingFrameAddsNothing)
{
    // Hides the fixture's recording target of the same name for the rest of this test.
    Node* target = Node::create();
    EXPECT_EQ(ControlUtils::addSpriteToTarget("missing.png", target, Vec2::ZERO, Vec2::ZERO),
              nullptr);
    EXPECT_EQ(target->getChildrenCount(), 0);
}

} // namespace
} // namespace kite
