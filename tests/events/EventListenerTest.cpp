/*
 * Registers listeners of several kinds with one dispatcher, sends it events and compares what the
 * callbacks wrote to a shared log. The log keeps call order, so one comparison shows both which
 * callback ran and when. Events are dispatched directly, with no frame loop, and their effect is
 * visible as soon as the call returns. The touch test at the end stands apart and uses no
 * dispatcher.
 */
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventAcceleration.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventFocus.h"
#include "kite/events/EventKeyboard.h"
#include "kite/events/EventListenerAcceleration.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/events/EventListenerFocus.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerMouse.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/EventMouse.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/Touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kite;

namespace {

// A dispatcher of its own, switched on; fixed priorities only, so no Director is involved.
class EventListenerTest : public ::testing::Test
{
protected:
    void SetUp() override { dispatcher->setEnabled(true); }
    void TearDown() override
    {
        // The fixture owns the dispatcher through new, so it gives that reference back before the
        // pool drops the objects the test left in it.
        dispatcher->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    EventDispatcher* dispatcher = new EventDispatcher();
    std::vector<std::string> log;
};

TEST_F(EventListenerTest, OnlyCompleteListenersCanBeRegistered)
{
    struct Case
    {
        const char* name;
        // A factory and not a ready listener, so that each object is made inside the loop just
        // before it is checked.
        std::function<EventListener*()> make;
        bool available;
    };
    const auto noTouch = [](Touch*, Event*) {};
    const auto noTouches = [](const std::vector<Touch*>&, Event*) {};
    // One-by-one listeners need a began callback, while for all-at-once and keyboard listeners a
    // single end or release callback is enough. Mouse and acceleration listeners pass with no
    // callback; focus and custom ones do not.
    const Case cases[] = {
        {"one-by-one with only moves",
         [&] {
             auto* l = EventListenerTouchOneByOne::create();
             l->onTouchMoved = noTouch;
             return l;
         },
         false},
        {"one-by-one with began",
         [] {
             auto* l = EventListenerTouchOneByOne::create();
             l->onTouchBegan = [](Touch*, Event*) { return true; };
             return l;
         },
         true},
        {"all-at-once with nothing", [] { return EventListenerTouchAllAtOnce::create(); }, false},
        {"all-at-once with only ends",
         [&] {
             auto* l = EventListenerTouchAllAtOnce::create();
             l->onTouchesEnded = noTouches;
             return l;
         },
         true},
        {"keyboard with nothing", [] { return EventListenerKeyboard::create(); }, false},
        {"keyboard with only releases",
         [] {
             auto* l = EventListenerKeyboard::create();
             l->onKeyReleased = [](EventKeyboard::KeyCode, Event*) {};
             return l;
         },
         true},
        {"mouse with nothing", [] { return EventListenerMouse::create(); }, true},
        {"acceleration with nothing", [] { return EventListenerAcceleration::create(nullptr); },
         true},
        {"focus with nothing", [] { return EventListenerFocus::create(); }, false},
        {"custom with nothing", [] { return EventListenerCustom::create("e", nullptr); }, false},
        {"custom with a callback",
         [] { return EventListenerCustom::create("e", [](EventCustom*) {}); }, true},
    };
    for (const Case& c : cases)
    {
        EventListener* listener = c.make();
        ASSERT_NE(listener, nullptr) << c.name;
        EXPECT_EQ(listener->checkAvailable(), c.available) << c.name;
        EXPECT_TRUE(listener->isPaused()) << c.name;
        // The dispatcher turns an unavailable listener away, so the registered flag afterwards
        // must match the availability.
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
        EXPECT_EQ(listener->isRegistered(), c.available) << c.name;
    }
}

TEST_F(EventListenerTest, KeyboardListenersRouteByThePressedFlag)
{
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        log.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    EventKeyboard down(EventKeyboard::KeyCode::KEY_DPAD_LEFT, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_DPAD_DOWN, false);
    // No pressed callback is set yet, so this event leaves no entry and the first one in the log
    // comes from the release.
    dispatcher->dispatchEvent(&down);
    dispatcher->dispatchEvent(&up);
    // A callback set after registration is read at the next event.
    listener->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
        log.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    // Reuses the same event object; 159 is the left key's code and 162 the down key's.
    dispatcher->dispatchEvent(&down);
    EXPECT_EQ(log, (std::vector<std::string>{"released 162", "pressed 159"}));
}

TEST_F(EventListenerTest, MouseListenersRouteByTheMouseEventType)
{
    auto* listener = EventListenerMouse::create();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    using Type = EventMouse::MouseEventType;
    for (Type type : {Type::MOUSE_NONE, Type::MOUSE_DOWN, Type::MOUSE_UP})
    {
        EventMouse event(type);
        dispatcher->dispatchEvent(&event); // no callbacks yet: harmless
    }
    listener->onMouseDown = [this](Event*) { log.push_back("down"); };
    listener->onMouseUp = [this](Event*) { log.push_back("up"); };
    listener->onMouseMove = [this](Event*) { log.push_back("move"); };
    listener->onMouseScroll = [this](Event* event) {
        log.push_back(
            "scroll "
            + std::to_string(static_cast<int>(static_cast<EventMouse*>(event)->getScrollY())));
    };
    // Five events give four entries, as MOUSE_NONE has no callback to go to.
    for (Type type :
         {Type::MOUSE_NONE, Type::MOUSE_DOWN, Type::MOUSE_MOVE, Type::MOUSE_UP, Type::MOUSE_SCROLL})
    {
        EventMouse event(type);
        // Every event in this loop carries the scroll data, but the scroll callback alone reads
        // it: y is 3, cast to int for the log.
        event.setScrollData(0, 3);
        dispatcher->dispatchEvent(&event);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"down", "move", "up", "scroll 3"}));
}

TEST_F(EventListenerTest, AccelerationFocusAndCustomListenersGetTheirEventsData)
{
    Acceleration sample;
    sample.x = 0.5;
    sample.timestamp = 7;
    dispatcher->addEventListenerWithFixedPriority(
        EventListenerAcceleration::create([this](Acceleration* acc, Event*) {
            // std::to_string prints six decimals, so 0.5 becomes 0.500000; 0.5 and 7 are exact in
            // binary and the text does not vary.
            log.push_back("acc " + std::to_string(acc->x) + " " + std::to_string(acc->timestamp));
        }),
        1);
    auto* focus = EventListenerFocus::create();
    // A made-up address: the callback just compares it and does not dereference it, so no widget
    // has to be built.
    auto* lose = reinterpret_cast<ui::Widget*>(0x10);
    focus->onFocusChanged = [this, lose](ui::Widget* losing, ui::Widget* getting) {
        log.push_back(std::string("focus ") + (losing == lose ? "lose" : "?")
                      + (getting == nullptr ? " null" : " ?"));
    };
    dispatcher->addEventListenerWithFixedPriority(focus, 1);
    std::string name = "named";
    EventCustom custom(name);
    // The event must keep its own copy of the name: the listener added below for "named" still
    // gets it after this change.
    name = "renamed";
    int userData = 0;
    custom.setUserData(&userData);
    dispatcher->addCustomEventListener("named", [this, &userData](EventCustom* event) {
        log.push_back(std::string("custom ") + (event->getUserData() == &userData ? "data" : "?"));
    });

    EventAcceleration accelerationEvent(sample);
    EventFocus focusEvent(lose, nullptr);
    dispatcher->dispatchEvent(&accelerationEvent);
    dispatcher->dispatchEvent(&focusEvent);
    dispatcher->dispatchEvent(&custom);
    EXPECT_EQ(
        log, (std::vector<std::string>{"acc 0.500000 7.000000", "focus lose null", "custom data"}));
}

TEST_F(EventListenerTest, ClonesAreFreshUnregisteredCopies)
{
    Touch touch;
    auto* oneByOne = EventListenerTouchOneByOne::create();
    oneByOne->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("began");
        return true;
    };
    oneByOne->setSwallowTouches(true);
    oneByOne->claimTouch(&touch);
    dispatcher->addEventListenerWithFixedPriority(oneByOne, 1);

    // The copy takes over the callback, the swallow flag and the claimed touch, but not the
    // registration the original has by now.
    EventListenerTouchOneByOne* copy = oneByOne->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isPaused());
    EXPECT_TRUE(copy->isSwallowTouches());
    EXPECT_TRUE(copy->hasClaimed(&touch));
    // Called directly, since the copy is not registered and the dispatcher would not reach it.
    copy->onTouchBegan(&touch, nullptr);

    auto* custom =
        EventListenerCustom::create("e", [this](EventCustom*) { log.push_back("custom"); });
    EventListenerCustom* customCopy = custom->clone();
    EXPECT_EQ(customCopy->getListenerID(), "e");
    // The original custom listener stays unregistered, so the one "custom" entry comes from the
    // copy.
    dispatcher->addEventListenerWithFixedPriority(customCopy, 1);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"began", "custom"}));
}

TEST(Touch, PointsStartAtZeroAndTheFirstUpdateSetsStartAndPrevious)
{
    Touch touch;
    EXPECT_EQ(touch.getLocationInView(), Vec2::ZERO);
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2::ZERO);
    EXPECT_EQ(touch.getStartLocationInView(), Vec2::ZERO);

    // With no earlier point to compare, the first update uses (4, 5) as the start and the previous
    // location too, not the initial zero.
    touch.setTouchInfo(3, 4, 5);
    EXPECT_EQ(touch.getID(), 3);
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2(4, 5));
    EXPECT_EQ(touch.getStartLocationInView(), Vec2(4, 5));

    // On the second update the old location moves into previous, and the start stays at (4, 5).
    touch.setTouchInfo(3, 6, 7);
    EXPECT_EQ(touch.getLocationInView(), Vec2(6, 7));
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2(4, 5));
    EXPECT_EQ(touch.getStartLocationInView(), Vec2(4, 5));

    // The serial belongs to the object: a second touch gets a different one without an ID being
    // set.
    EXPECT_NE(Touch().getSerial(), touch.getSerial());
}

} // namespace
