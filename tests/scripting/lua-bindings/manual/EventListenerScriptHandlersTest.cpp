/*
 * Checks that engine events reach the Lua functions registered on listeners, with the right
 * arguments and in the right order. A script makes a listener, registers functions under numeric
 * handler types and adds it to the dispatcher; the test then sends touches, keys, mouse, custom or
 * acceleration events. The Lua functions record what they get with note, and notes() returns these
 * lines and starts afresh. Cloning, failing functions and wrong calls are covered too.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/events/Acceleration.h"
#include "kite/events/EventAcceleration.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventKeyboard.h"

namespace kite {
namespace {

class EventListenerScriptHandlersTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // Attached for every test here, as the touches sent below are also looked up in the
        // Director's view.
        attachView();
    }
};

using test::Phase;

TEST_F(EventListenerScriptHandlersTest, ABeganHandlerThatAnswersTrueClaimsItsTouch)
{
    // In the touch tests the handler types are 40 for began, 41 for moved and 42 for ended. The
    // first function keeps its touch in the global began, so the later ones can check that they
    // get the same object. Priority 1 is served before priority 2.
    run(R"(
        local claiming = kt.EventListenerTouchOneByOne:create()
        claiming:registerScriptHandler(function(touch, event)
            began = touch
            note('began', tolua.type(touch), tolua.type(event))
            return true
        end, 40)
        claiming:registerScriptHandler(function(touch) note('moved', touch == began) end, 41)
        claiming:registerScriptHandler(function(touch) note('ended', touch == began) end, 42)
        dispatcher:addEventListenerWithFixedPriority(claiming, 1)

        local passing = kt.EventListenerTouchOneByOne:create()
        passing:registerScriptHandler(function() note('passing began') end, 40)
        passing:registerScriptHandler(function() note('passing moved') end, 41)
        passing:registerScriptHandler(function() note('passing ended') end, 42)
        dispatcher:addEventListenerWithFixedPriority(passing, 2)
    )");
    touch(Phase::Began, 7);
    touch(Phase::Moved, 7, 20, 20);
    touch(Phase::Ended, 7, 20, 20);
    // Both listeners hear the start of the touch, as the first one does not swallow it. The second
    // returns nothing from its began function, so the move and the end reach only the first.
    EXPECT_EQ(notes(), "began kt.Touch kt.EventTouch\npassing began\nmoved true\nended true");
}

TEST_F(EventListenerScriptHandlersTest, AllAtOnceHandlersGetTheTouchesAsAnArray)
{
    // This listener class uses other handler types, 44 for began and 47 for cancelled, and passes
    // a Lua array even for a single touch.
    run(R"(
        local listener = kt.EventListenerTouchAllAtOnce:create()
        listener:registerScriptHandler(function(touches, event)
            note('began', #touches, tolua.type(touches[1]), tolua.type(event))
        end, 44)
        listener:registerScriptHandler(function(touches) note('cancelled', #touches) end, 47)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    touch(Phase::Began, 3);
    // Between its start and its cancellation the view must list the touch as active.
    EXPECT_EQ(eval("return #kt.Director:getInstance():getOpenGLView():getAllTouches()"), "1");
    touch(Phase::Cancelled, 3);
    EXPECT_EQ(notes(), "began 1 kt.Touch kt.EventTouch\ncancelled 1");
}

TEST_F(EventListenerScriptHandlersTest, AClonedListenerSurvivesItsSource)
{
    // The began function returns 1, not true. The ended note further down shows that this claims
    // the touch as well. Setting source to nil drops only the Lua variable, not the engine object.
    run(R"(
        source = kt.EventListenerTouchOneByOne:create()
        source:setSwallowTouches(true)
        source:registerScriptHandler(function(touch) note('began', touch:getId()) return 1 end, 40)
        source:registerScriptHandler(function(touch) note('ended', touch:getId()) end, 42)
        copy = source:clone()
        dispatcher:addEventListenerWithFixedPriority(copy, 1)
        source = nil
    )");
    // The source's only owner was the pool.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The clone must keep both the class and the swallow setting of its source.
    EXPECT_EQ(eval("return tolua.type(copy) .. ' ' .. tostring(copy:isSwallowTouches())"),
              "kt.EventListenerTouchOneByOne true");
    touch(Phase::Began, 1);
    touch(Phase::Ended, 1);
    // The touch was sent with id 1, but scripts see 0, so the two numberings must not be mixed up.
    EXPECT_EQ(notes(), "began 0\nended 0");
    // A listener without handlers clones into an empty one of its class.
    run("local empty = kt.EventListenerMouse:create():clone() note(tolua.type(empty)) "
        "dispatcher:addEventListenerWithFixedPriority(empty, 1) "
        "dispatcher:dispatchEvent(kt.EventMouse:new(1))");
    // Only the type was noted: the mouse event met a listener without functions, which must do
    // nothing.
    EXPECT_EQ(notes(), "kt.EventListenerMouse");
}

TEST_F(EventListenerScriptHandlersTest, ACustomListenerHearsOnlyItsEventName)
{
    run(R"(
        listener = kt.EventListenerCustom:create('ping', function(event)
            note(tolua.type(event), event:getEventName())
        end)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    // dispatchEvent returns the dispatcher whether or not a listener hears the event, so only the
    // notes tell the two names apart.
    EXPECT_EQ(eval("return dispatcher:dispatchEvent(kt.EventCustom:new('pong')) == dispatcher"),
              "true");
    EXPECT_EQ(eval("return dispatcher:dispatchEvent(kt.EventCustom:new('ping')) == dispatcher"),
              "true");
    // This event is made in C++ and lives on the stack, yet it must reach the Lua function just
    // like the one a script made.
    EventCustom event("ping");
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(notes(), "kt.EventCustom ping\nkt.EventCustom ping");

    // Its clone calls the same function with a handler of its own.
    run("dispatcher:removeEventListener(listener) copy = listener:clone() listener = nil "
        "dispatcher:addEventListenerWithFixedPriority(copy, 1)");
    // The source has been removed from the dispatcher and is freed here. A single note afterwards
    // shows that the clone answers, and that the source no longer does.
    PoolManager::getInstance()->getCurrentPool()->clear();
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(notes(), "kt.EventCustom ping");
}

TEST_F(EventListenerScriptHandlersTest, AFailingHandlerIsReportedAndClaimsNothing)
{
    // Level 0 keeps error from putting a position in front of the message, so the traceback
    // function gets exactly 'boom'.
    run(R"(
        function __G__TRACKBACK__(message) note('traceback', message) end
        local listener = kt.EventListenerTouchOneByOne:create()
        listener:registerScriptHandler(function() error('boom', 0) end, 40)
        listener:registerScriptHandler(function() note('moved') end, 41)
        listener:registerScriptHandler(function() note('ended') end, 42)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    touch(Phase::Began, 2);
    touch(Phase::Moved, 2, 30, 30);
    touch(Phase::Ended, 2, 30, 30);
    // The failing function gave no true answer, so the touch is not claimed and neither the move
    // nor the end is delivered.
    EXPECT_EQ(notes(), "traceback boom");
}

TEST_F(EventListenerScriptHandlersTest, AccelerationReachesTheLuaListener)
{
    run(R"(
        dispatcher:addEventListenerWithFixedPriority(kt.EventListenerAcceleration:create(function(event, x, y, z, t)
            note(tolua.type(event), x, y, z, t)
        end), 1)
    )");
    // These four numbers are exact in binary, so they print without rounding, and as they all
    // differ, swapped arguments would show.
    dispatchAcceleration(0.5, -1, 2, 3);
    EXPECT_EQ(notes(), "kt.EventAcceleration 0.5 -1 2 3");
}

TEST_F(EventListenerScriptHandlersTest, KeyboardHandlersTakeOnlyTheirTypesAndTheLatestFunction)
{
    // Keyboard listeners use 38 for pressed and 39 for released. The second function for 38
    // replaces the first, so 'first' is never noted. Type 41 belongs to touches: registering it
    // here raises nothing, but no key calls it.
    run(R"(
        keys = kt.EventListenerKeyboard:create()
        keys:registerScriptHandler(function(code) note('first', code) end, 38)
        keys:registerScriptHandler(function(code, event) note('pressed', code, tolua.type(event)) end, 38)
        keys:registerScriptHandler(function(code) note('moved?', code) end, 41)
        keys:registerScriptHandler(function(code) note('released', code) end, 39)
        dispatcher:addEventListenerWithFixedPriority(keys, 1)
        dispatcher:dispatchEvent(kt.EventKeyboard:new(6, true))
        dispatcher:dispatchEvent(kt.EventKeyboard:new(6, false))
    )");
    EXPECT_EQ(notes(), "pressed 6 kt.EventKeyboard\nreleased 6");

    // Mouse listeners use 48 for down and 51 for scroll. The key listener is still registered, so
    // the notes also show that mouse events do not reach it.
    run(R"(
        local mouse = kt.EventListenerMouse:create()
        mouse:registerScriptHandler(function(event) note('down', tolua.type(event)) end, 48)
        mouse:registerScriptHandler(function(event) note('scroll', event:getScrollY()) end, 51)
        dispatcher:addEventListenerWithFixedPriority(mouse, 1)
        dispatcher:dispatchEvent(kt.EventMouse:new(1))
        local scroll = kt.EventMouse:new(4)
        scroll:setScrollData(0, 2)
        dispatcher:dispatchEvent(scroll)
    )");
    EXPECT_EQ(notes(), "down kt.EventMouse\nscroll 2");
}

TEST_F(EventListenerScriptHandlersTest, WrongCallsRaiseTheirTexts)
{
    // Calls without arguments, with too many or with too few each have their own text. The last
    // case calls clone with a dot and passes a mouse listener as self, so the class check names it
    // as argument #1 before anything is cloned.
    const std::vector<ErrorCase> cases = {
        {"kt.EventListenerKeyboard:create(1)",
         "kt.EventListenerKeyboard:create has wrong number of arguments: 1, was expecting 0\n"},
        {"kt.EventListenerMouse:create():registerScriptHandler(print)",
         "kt.EventListenerMouse:registerScriptHandler has wrong number of arguments: 1, was "
         "expecting 2\n"},
        {"kt.EventListenerTouchAllAtOnce:create():clone(1)",
         "kt.EventListenerTouchAllAtOnce:clone has wrong number of arguments: 1, was expecting "
         "0\n"},
        {"kt.EventListenerCustom:create('a')",
         "kt.EventListenerCustom:create has wrong number of arguments: 1, was expecting 2\n"},
        {"kt.EventListenerAcceleration:create()",
         "kt.EventListenerAcceleration:create has wrong number of arguments: 0, was expecting 1\n"},
        {"kt.EventListenerKeyboard.clone(kt.EventListenerMouse:create())",
         "error in function 'clone'.\n     argument #1 is 'kt.EventListenerMouse'; "
         "'kt.EventListenerKeyboard' "
         "expected.\n"},
    };
    expectErrors(cases);
}

} // namespace
} // namespace kite
