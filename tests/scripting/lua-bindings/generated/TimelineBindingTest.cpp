/*
 * Takes the studio timeline classes through Lua, from the conversion of single arguments to an
 * action that plays on a node in a running scene. The fixture registers the module and keeps an
 * event frame, a timeline and a position frame in Lua globals, which the cases of a test share and
 * change in order, so moving a case can alter what a later one sees. Most behaviour is read from
 * values that scripts return; playing also needs a running scene and stepped frames, and its
 * callbacks report through notes.
 */
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

// The timeline classes from scripts, on the real Lua engine. Scripts find an event frame `ev`, a
// timeline `tl` and a position frame `pf`, each made by `create` and kept for the test.
class TimelineBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // Registration comes before the script below, which already uses the `kts` classes.
        register_studio_module(L);
        run("ev = kts.EventFrame:create() ev:retain() "
            "tl = kts.Timeline:create() tl:retain() "
            "pf = kts.PositionFrame:create() pf:retain()");
    }

    void TearDown() override
    {
        // The releases match the retains in SetUp and must run while the base fixture still has
        // its Lua state.
        run("ev:release() tl:release() pf:release()");
        ManualBindingTest::TearDown();
    }
};

TEST_F(TimelineBindingTest, ArgumentsConvertAsTheConventionsSay)
{
    // These pin the lenient conversions: the string '12' serves as a number, nil becomes false or
    // an empty string, and a missing y becomes 0. Tags are 32-bit integers, so 2147483648 comes
    // back as -2147483648, 4294967295 as 2147483647, and not-a-number as 0. The first case can
    // chain setX and setY because each setter returns its frame. rawequal compares the handles
    // themselves and passes over any __eq metamethod.
    const std::vector<ResultCase> cases = {
        {"local f = kts.PositionFrame:create():setX(3):setY(4) local p = f:getPosition() "
         "return tolua.type(f) .. ' ' .. p.x .. ',' .. p.y",
         "kts.PositionFrame 3,4"},
        {"ev:setEvent(12) return ev:getEvent()", "12"},
        {"tl:setActionTag('12') return tl:getActionTag()", "12"},
        {"pf:setTween(nil) return pf:isTween()", "false"},
        {"ev:setEvent(nil) return ev:getEvent()", ""},
        {"pf:setPosition({x = 1}) local p = pf:getPosition() return p.x .. ',' .. p.y", "1,0"},
        {"tl:setActionTag(4294967295) return tl:getActionTag()", "2147483647"},
        {"tl:setActionTag(-1) return tl:getActionTag()", "-1"},
        {"tl:setActionTag(2147483648) return tl:getActionTag()", "-2147483648"},
        {"tl:setActionTag(0/0) return tl:getActionTag()", "0"},
        // One frame keeps one handle; values come back as new tables.
        {"tl:addFrame(pf) return rawequal(pf:getTimeline(), pf:getTimeline())", "true"},
        {"return rawequal(pf:getPosition(), pf:getPosition())", "false"},
    };
    expectResults(cases);
    // nil is refused for an integer although it passes for a boolean or a string. With a dot
    // instead of a colon the class table is not passed, so the count, which leaves that first
    // value out, is 0 - 1 = -1.
    expectErrorsAfterPosition({
        {"tl:setActionTag(nil)", "invalid arguments in function "
                                 "'lua_kite_studio_Timeline_setActionTag' (argument 1 is nil)"},
        {"pf:setPosition(5)",
         "invalid arguments in function 'lua_kite_studio_PositionFrame_setPosition'"},
        {"kts.VisibleFrame.create()",
         "kts.VisibleFrame:create has wrong number of arguments: -1, was expecting 0\n "},
    });
}

TEST_F(TimelineBindingTest, FramesTimelinesAndTheirActionBehaveAsTheEngineDefinesThem)
{
    // A node shared by the clone and setNode cases; it is retained because each case is a script
    // of its own, and released after the last one.
    run("n = kt.Node:create() n:retain()");
    // `create` also runs init, which turns on the enter-when-passed flag, while `new` leaves it
    // off until init is called. Alpha is kept in one byte: 300 - 256 = 44, and -1 becomes 255. A
    // clone takes over position and frame index but neither timeline nor node. Adding a second
    // 'run' leaves the first, 0-10, in place, and adding a timeline twice lists it once. An
    // animation without indexes gets 0-0, and its name 5 is stored as the text '5'.
    const std::vector<ResultCase> cases = {
        {"return kts.EventFrame:create():isEnterWhenPassed()", "true"},
        {"local f = kts.EventFrame:new() local before = f:isEnterWhenPassed() f:init() "
         "return tostring(before) .. ' ' .. tostring(f:isEnterWhenPassed())",
         "false true"},
        {"return kts.InnerActionFrame:create():getInnerActionType()", "2"},
        {"local f = kts.ScaleFrame:create() f:setScale(2) return f:getScaleX() .. ',' .. "
         "f:getScaleY()",
         "2,2"},
        {"local f = kts.AlphaFrame:create() f:setAlpha(300) local a = f:getAlpha() f:setAlpha(-1) "
         "return a .. ',' .. f:getAlpha()",
         "44,255"},
        {"pf:setPosition({x = 5, y = 6}) pf:setFrameIndex(7) tl:addFrame(pf) pf:setNode(n) "
         "local c = pf:clone() local p = c:getPosition() "
         "return tolua.type(c) .. ' ' .. p.x .. ',' .. p.y .. ' ' .. c:getFrameIndex() .. ' ' "
         ".. tostring(c:getTimeline()) .. ' ' .. tostring(c:getNode())",
         "kts.PositionFrame 5,6 7 nil nil"},
        {"local t = kts.Timeline:create() local f = kts.RotationFrame:create() t:addFrame(f) "
         "local added = rawequal(f:getTimeline(), t) t:removeFrame(f) "
         "return tostring(added) .. ' ' .. tostring(f:getTimeline())",
         "true nil"},
        {"local t = kts.Timeline:create() t:addFrame(kts.PositionFrame:create()) "
         "t:addFrame(kts.AlphaFrame:create()) local f = kts.ZOrderFrame:create() t:insertFrame(f, "
         "0) "
         "local frames = t:getFrames() return rawequal(frames[1], f) and tolua.type(frames[2]) .. "
         "' ' .. tolua.type(frames[3]) .. ' ' .. #frames",
         "kts.PositionFrame kts.AlphaFrame 3"},
        {"local t = kts.Timeline:create() t:addFrame(kts.ColorFrame:create()) "
         "t:addFrame(kts.SkewFrame:create()) t:setNode(n) local same = rawequal(t:getNode(), n) "
         "for _, f in ipairs(t:getFrames()) do same = same and rawequal(f:getNode(), n) end "
         "return same",
         "true"},
        {"local a = kts.ActionTimeline:create() "
         "a:addAnimationInfo({name = 'run', startIndex = 0, endIndex = 10}) "
         "a:addAnimationInfo({name = 'run', startIndex = 3, endIndex = 4}) "
         "local i = a:getAnimationInfo('run') local j = a:getAnimationInfo('run') "
         "return tostring(a:IsAnimationInfoExists('run')) .. ' ' .. i.name .. ' ' .. i.startIndex "
         ".. '-' .. i.endIndex .. ' ' .. tostring(rawequal(i, j))",
         "true run 0-10 false"},
        {"local a = kts.ActionTimeline:create() a:addAnimationInfo({name = 5}) "
         "local i = a:getAnimationInfo('5') return i.name .. ' ' .. i.startIndex .. '-' .. "
         "i.endIndex",
         "5 0-0"},
        {"local root, other = kt.Node:create(), kt.Node:create() "
         "local holder = kts.ActionTimelineNode:create(root, kts.ActionTimeline:create()) "
         "holder:setRoot(other) return tolua.type(holder) .. ' ' .. "
         "tostring(rawequal(root:getParent(), holder)) .. ' ' .. "
         "tostring(rawequal(holder:getRoot(), other)) .. ' ' .. #holder:getChildren()",
         "kts.ActionTimelineNode true true 1"},
        {"local d = kts.ActionTimelineData:create(7) d:setActionTag(8) return d:getActionTag()",
         "8"},
        {"local a = kts.ActionTimeline:create() local t = kts.Timeline:create() a:addTimeline(t) "
         "a:addTimeline(t) local list = a:getTimelines() "
         "return #list .. ' ' .. tostring(rawequal(t:getActionTimeline(), a))",
         "1 true"},
        {"return tolua.type(kts.ActionTimeline:create():clone())", "kts.ActionTimeline"},
    };
    // In the insertFrame case the ZOrderFrame goes to index 0, so the frames added earlier move to
    // Lua positions 2 and 3. Its `and` returns the text only if the first frame is the inserted
    // one, and false otherwise.
    expectResults(cases);
    run("n:release()");
}

TEST_F(TimelineBindingTest, WrongCallsRaiseAndEngineRefusalsReturnQuietly)
{
    // The ends of the texts differ and must match exactly: the static `create` ends with a newline
    // and then a space, methods and `new` with a space and then a newline. A failing `new` reports
    // the class name twice, as in kts.Timeline:Timeline. gotoFrameAndPlay can be called with
    // different numbers of arguments, yet both wrong calls are told that 4 were expected.
    expectErrorsAfterPosition({
        {"kts.ActionTimeline:create():setLastFrameCallFunc()",
         "kts.ActionTimeline:setLastFrameCallFunc has wrong number of arguments: 0, was expecting "
         "1 \n"},
        {"kts.ActionTimeline:create():gotoFrameAndPlay('x')",
         "kts.ActionTimeline:gotoFrameAndPlay has wrong number of arguments: 1, was expecting 4 "
         "\n"},
        {"kts.ActionTimeline:create():gotoFrameAndPlay(0, 1, 2, true, 5)",
         "kts.ActionTimeline:gotoFrameAndPlay has wrong number of arguments: 5, was expecting 4 "
         "\n"},
        {"kts.ActionTimelineNode:new():init(1)",
         "kts.ActionTimelineNode:init has wrong number of arguments: 1, was expecting 0 \n"},
        {"kts.ActionTimelineData:create()",
         "kts.ActionTimelineData:create has wrong number of arguments: 0, was expecting 1\n "},
        {"kts.ActionTimelineNode:create(nil)",
         "kts.ActionTimelineNode:create has wrong number of arguments: 1, was expecting 2\n "},
        {"tl:addFrame(nil)",
         "invalid arguments in function 'lua_kite_studio_Timeline_addFrame' (argument 1 is nil)"},
        {"tl:insertFrame(nil, 0)", "invalid arguments in function "
                                   "'lua_kite_studio_Timeline_insertFrame' (argument 1 is nil)"},
        {"kts.ActionTimeline:create():addTimeline(nil)",
         "invalid arguments in function 'lua_kite_studio_ActionTimeline_addTimeline' (argument 1 "
         "is nil)"},
        {"kts.Timeline:new(1)",
         "kts.Timeline:Timeline has wrong number of arguments: 1, was expecting 0 \n"},
    });

    test::LogCapture log;
    // None of these raises an error. Index 5 lies past the end of the empty timeline, so nothing
    // is inserted. An inner action frame takes a start index only while it does not enter by name,
    // so the 4 is dropped and 0 remains. An unknown animation gives an empty name and 0-0, hence
    // the expected text that begins with a space.
    const std::vector<ResultCase> refused = {
        {"tl:insertFrame(kts.AlphaFrame:create(), 5) return #tl:getFrames()", "0"},
        {"local f = kts.InnerActionFrame:create() f:setEnterWithName(true) f:setStartFrameIndex(4) "
         "f:setAnimationName('walk') f:setEnterWithName(false) f:setAnimationName('run') "
         "return f:getStartFrameIndex()",
         "0"},
        {"local f = kts.EventFrame:create() f:setNode(kt.Node:create()) return f:getNode() ~= nil",
         "true"},
        {"local i = kts.ActionTimeline:create():getAnimationInfo('none') "
         "return i.name .. ' ' .. i.startIndex .. '-' .. i.endIndex",
         " 0-0"},
    };
    expectResults(refused);
}

TEST_F(TimelineBindingTest, AnActionPlaysItsTimelinesOnANodeAndHandsItsEventsToTheirHandler)
{
    attachView();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // The script below adds its node to the running scene, so a frame is stepped first to have the
    // scene in place.
    stepFrames(1);
    // `mover` and `action` are globals because later checks read them; the rest stays local. The
    // position frames stand at 0 and 10 with x going from 0 to 100, tweened from the first, and
    // the event sits between them at 5. Playing starts at frame 0 without looping, after the
    // timelines have their node.
    run(R"(
        mover = kt.Node:create() mover:setTag(3)
        kt.Director:getInstance():getRunningScene():addChild(mover)
        local timeline = kts.Timeline:create()
        timeline:setActionTag(3)
        local from, to = kts.PositionFrame:create(), kts.PositionFrame:create()
        from:setTween(true) from:setPosition({x = 0, y = 0})
        to:setFrameIndex(10) to:setPosition({x = 100, y = 0})
        local hit = kts.EventFrame:create() hit:setFrameIndex(5) hit:setEvent('hit')
        timeline:addFrame(from) timeline:addFrame(to)
        local events = kts.Timeline:create()
        events:setActionTag(3) events:addFrame(hit)
        action = kts.ActionTimeline:create()
        action:addTimeline(timeline) action:addTimeline(events) action:setDuration(10)
        action:setLastFrameCallFunc(function() note('last frame') end)
        action:setFrameEventCallFunc(function(frame)
            note(tolua.type(frame), frame:getEvent(), frame:getFrameIndex())
        end)
        mover:runAction(action)
        -- The node is tied to its timelines by hand: no file gave it their action tag.
        timeline:setNode(mover) events:setNode(mover)
        action:gotoFrameAndPlay(0, false)
    )");
    stepFrames(5);
    EXPECT_EQ(eval("return action:isPlaying()"), "true");
    // A range rather than an exact position, so the check does not depend on how far five game
    // frames carry the timeline.
    EXPECT_EQ(eval("return mover:getPositionX() > 0 and mover:getPositionX() < 100"), "true");
    // This goes well past timeline frame 10; without looping the node stays at the last position,
    // x = 100.
    stepFrames(20);
    EXPECT_EQ(eval("return mover:getPositionX()"), "100");
    // The event frame reached the frame-event handler once; nothing else was called.
    EXPECT_EQ(notes(), "kts.EventFrame hit 5");
}

TEST_F(TimelineBindingTest, ATimelineMadeByNewGoesWithTheFramesPool)
{
    // Nothing retains the object, so it lives only until the autorelease pool is emptied at the
    // end of a frame. The first call below succeeds because no frame has passed.
    run("fresh = kts.Timeline:new()");
    EXPECT_EQ(errorAfterPosition("fresh:getActionTag()"), "(no error)");
    stepFrames(1);
    // The Lua handle outlives the engine object. It keeps its type name, so the message names the
    // same type as given and as expected.
    EXPECT_EQ(errorAfterPosition("fresh:getActionTag()"),
              "error in function 'lua_kite_studio_Timeline_getActionTag'.\n     argument #1 is "
              "'kts.Timeline'; 'kts.Timeline' expected.\n");
}

} // namespace
} // namespace kite
