/*
 * Runs short Lua chunks on the event, dispatcher, scheduler, director, console and texture
 * bindings and compares what they return, or the message errorOf catches, with the expected text.
 * No scene is started here; objects are constructed in the chunk or fetched from the one director.
 * Enum values cross into Lua as plain numbers, so expected strings hold numeric codes. Class-wide
 * state outlives a test, so a test that changes it has to put it back.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/frame/Console.h"
#include "kite/frame/Director.h"
#include "kite/render/Texture2D.h"

#include <string>

namespace kite {
namespace {

using test::BindingTest;

TEST_F(BindingTest, TouchRecordsItsPointsInViewCoordinates)
{
    // The first setTouchInfo fixes the start point; the second moves the old point to previous and
    // stores the new one. After (10, 20) and (15, 25), start and previous are both 10 20 and the
    // current point is 15 25.
    EXPECT_EQ(eval("local t = kt.Touch:new() t:setTouchInfo(3, 10, 20) t:setTouchInfo(3, 15, 25) "
                   "local s, p, c = t:getStartLocationInView(), t:getPreviousLocationInView(), "
                   "t:getLocationInView() "
                   "return table.concat({t:getId(), s.x, s.y, p.x, p.y, c.x, c.y}, ' ')"),
              "3 10 20 10 20 15 25");
    EXPECT_EQ(eval("return tolua.type(kt.Touch:new())"), "kt.Touch");
}

TEST_F(BindingTest, EventsStopAndCarryTheirCodes)
{
    EXPECT_EQ(eval("local e = kt.EventTouch:new() e:stopPropagation() return e:isStopped()"),
              "true");
    EXPECT_EQ(eval("local e = kt.EventTouch:new() e:setEventCode(2) return e:getEventCode()"), "2");
    EXPECT_EQ(eval("return kt.EventKeyboard:new(6, true):getType()"), "1");
    // An event that was never dispatched has no current target, which reaches Lua as nil.
    EXPECT_EQ(eval("return tostring(kt.EventTouch:new():getCurrentTarget())"), "nil");
    EXPECT_EQ(eval("return kt.EventCustom:new('game over'):getEventName()"), "game over");
    // Both the widget losing focus and the one gaining it may be nil.
    EXPECT_EQ(eval("return kt.EventFocus:new(nil, nil):getType()"), "4");
}

TEST_F(BindingTest, MouseEventKeepsCursorAndScroll)
{
    // Works like a touch: the first position stays as the start, and the second call turns it into
    // the previous one as well.
    EXPECT_EQ(eval("local e = kt.EventMouse:new(3) e:setCursorPosition(10, 20) "
                   "e:setCursorPosition(30, 40) "
                   "local c, p, s = e:getLocationInView(), e:getPreviousLocationInView(), "
                   "e:getStartLocationInView() "
                   "return table.concat({c.x, c.y, p.x, p.y, s.x, s.y, e:getCursorX()}, ' ')"),
              "30 40 10 20 10 20 30");
    EXPECT_EQ(eval("local e = kt.EventMouse:new(4) e:setScrollData(1.5, -2) return e:getScrollX() "
                   ".. ' ' .. e:getScrollY()"),
              "1.5 -2");
    EXPECT_EQ(eval("local e = kt.EventMouse:new(1) e:setMouseButton(2) return e:getMouseButton()"),
              "2");
    // The message names the constructor EventMouse, not `new`, and does not count the class table
    // before the colon.
    EXPECT_EQ(errorOf("kt.EventMouse:new()"),
              "kt.EventMouse:EventMouse has wrong number of arguments: 0, was expecting 1 \n");
}

TEST_F(BindingTest, DispatcherRunsScriptsOwnDispatchers)
{
    // A custom listener added without a native callback is returned but never registered.
    EXPECT_EQ(eval("local d = kt.EventDispatcher:new() local l = d:addCustomEventListener('ping', "
                   "function() end) "
                   "d:setEnabled(true) d:dispatchEvent(kt.EventCustom:new('ping')) "
                   "return tolua.type(l) .. ' ' .. tostring(l:checkAvailable()) .. ' ' .. "
                   "tostring(l:isEnabled())"),
              "kt.EventListenerCustom false true");
    // Both calls return the dispatcher, so scripts can chain them.
    EXPECT_EQ(eval("local d = kt.EventDispatcher:new() local n = kt.Node:create() "
                   "return d:pauseEventListenersForTarget(n) == d and "
                   "d:resumeEventListenersForTarget(n, true) == d"),
              "true");
    // The count is right and the empty table is no listener, hence "invalid arguments" rather than
    // the count text.
    EXPECT_EQ(errorOf("kt.EventDispatcher:new():setPriority({}, 1)"),
              "invalid arguments in function 'lua_kite_EventDispatcher_setPriority'");
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getEventDispatcher())"),
              "kt.EventDispatcher");
}

TEST_F(BindingTest, SchedulerAndTheDirectorsServices)
{
    EXPECT_EQ(eval("return kt.Scheduler:new():getTimeScale()"), "1");
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getScheduler())"), "kt.Scheduler");
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getActionManager())"),
              "kt.ActionManager");
    EXPECT_EQ(eval("return tostring(kt.Director:getInstance():getRunningScene())"), "nil");
    EXPECT_EQ(eval("local d = kt.Director:getInstance() d:setAnimationInterval(0.5) return "
                   "d:getAnimationInterval()"),
              "0.5");
    // The push lets the pop bring back the matrix that stack 0 held before. `m` is read after the
    // pop and still starts with 2, so Lua holds its own table of 16 numbers, not a view of the
    // stack.
    EXPECT_EQ(eval("local d = kt.Director:getInstance() d:pushMatrix(0) "
                   "d:loadMatrix(0, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}) "
                   "local m = d:getMatrix(0) d:popMatrix(0) return m[1] .. ',' .. #m"),
              "2,16");
}

TEST_F(BindingTest, ConsoleListensOnAPortOfTheScriptsChoice)
{
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getConsole())"), "kt.Console");
    // Port 0 lets the system pick a free port, so the test cannot collide with one in use. stop()
    // ends the listening before the next checks use the same console.
    EXPECT_EQ(eval("local c = kt.Director:getInstance():getConsole() c:setBindAddress('127.0.0.1') "
                   "local ok = c:listenOnTCP(0) c:stop() return ok"),
              "true");
    // An address that cannot be parsed makes listenOnTCP return false; nothing is raised.
    EXPECT_EQ(
        eval("local c = kt.Director:getInstance():getConsole() c:setBindAddress('not an address') "
             "return c:listenOnTCP(0)"),
        "false");
    EXPECT_EQ(eval("return kt.Director:getInstance():getConsole():listenOnFileDescriptor(-1)"),
              "false");
    // Neither the stopped listener nor the two refused attempts may leave the shared console
    // listening.
    EXPECT_FALSE(director->getConsole()->isListening());
}

TEST_F(BindingTest, TextureFormatsAndTheClassWideDefault)
{
    // The default is static and shared by all textures, so it is kept here and restored at the
    // end.
    const PixelFormat saved = Texture2D::getDefaultAlphaPixelFormat();
    EXPECT_EQ(eval("return tolua.type(kt.Texture2D:new())"), "kt.Texture2D");
    // With no argument, the texture's own format; with one, the format given (RGB565 is 16 bits).
    EXPECT_EQ(eval("local t = kt.Texture2D:new() "
                   "return t:getBitsPerPixelForFormat() == "
                   "kt.Texture2D.getBitsPerPixelForFormat(t, t:getPixelFormat())"),
              "true");
    EXPECT_EQ(eval("return kt.Texture2D:new():getBitsPerPixelForFormat(4)"), "16");
    // A table is no format, so the one-argument form does not match, and the message speaks for
    // the form without arguments: "1, was expecting 0".
    EXPECT_EQ(errorOf("kt.Texture2D:new():getBitsPerPixelForFormat({})"),
              "kt.Texture2D:getBitsPerPixelForFormat has wrong number of arguments: 1, was "
              "expecting 0 \n");
    // The class-wide setter returns the class table itself.
    EXPECT_EQ(eval("return kt.Texture2D:setDefaultAlphaPixelFormat(4) == kt.Texture2D"), "true");
    EXPECT_EQ(eval("return kt.Texture2D:getDefaultAlphaPixelFormat()"), "4");
    EXPECT_EQ(eval("local t = kt.Texture2D:new() t:setMaxS(0.5) return t:getMaxS()"), "0.5");
    // Reached even when a check above fails, because EXPECT_EQ lets the test go on; an ASSERT_EQ
    // before this line could leave the changed default to later tests.
    Texture2D::setDefaultAlphaPixelFormat(saved);
}

} // namespace
} // namespace kite
