// The hand-written action methods: callback actions, script timers, the list, spline and Bezier
// creators and the camera additions, run from Lua in the real engine with manual-step frames.
#include "kite/runtime/PoolManager.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

namespace kite {
namespace {

// The chunks of one test share their Lua globals, so `node` and `applied` set up here serve every
// test below. `applied` drives an action by hand, without frames: its `time` is the progress from
// 0 to 1 given to `update`, not seconds, and the target is a new node at (0, 0).
class ActionScriptCallbacksTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // A running scene with one node, so that actions run on it frame by frame.
        run(R"(
            scene = kt.Scene:create()
            node = kt.Node:create()
            scene:addChild(node)
            kt.Director:getInstance():runWithScene(scene)
            function applied(action, time)
                local target = kt.Node:create()
                action:startWithTarget(target)
                action:update(time)
                return target
            end
        )");
        stepFrames(1);
    }
};

TEST_F(ActionScriptCallbacksTest, ErrorTexts)
{
    // The argument counts leave out the object before the colon, so `create(1, {})` counts as 2.
    // That row has the count it asks for, and it is the empty point list that brings up the error.
    // The endings differ between methods ("\n" or " \n") and are part of the expected text.
    expectErrors({
        {"kt.Sequence:create()",
         "kt.Sequence:create has wrong number of arguments: 0, was expecting 1\n"},
        {"kt.Spawn:create()",
         "kt.Spawn:create has wrong number of arguments: 0, was expecting 1\n"},
        {"kt.CatmullRomTo:create(1, {})",
         "kt.CatmullRomTo:create has wrong number of arguments: 2, was expecting 2\n"},
        {"kt.CardinalSplineBy:create(1, {{x = 1, y = 1}})",
         "kt.CardinalSplineBy:create has wrong number of arguments: 2, was expecting 3\n"},
        {"kt.BezierTo:create(1)",
         "kt.BezierTo:create has wrong number of arguments: 1, was expecting 2\n"},
        {"kt.CallFunc:create()",
         "kt.CallFunc:create has wrong number of arguments: 0, was expecting 1\n"},
        {"kt.CallFunc:create(print, 1, 2)",
         "kt.CallFunc:create has wrong number of arguments: 3, was expecting 1\n"},
        {"kt.ActionCamera:new():reverse(1)",
         "kt.ActionCamera:reverse has wrong number of arguments: 1, was expecting 0 \n"},
        {"kt.OrbitCamera:create(1, 1, 0, 0, 90, 0, 0):sphericalRadius(1)",
         "kt.OrbitCamera:sphericalRadius has wrong number of arguments: 1, was expecting 3 \n"},
        {"kt.Director:getInstance():getScheduler():scheduleScriptFunc(print)",
         "kt.Scheduler:scheduleScriptFunc has wrong number of arguments: 1, was expecting 3\n"},
        {"kt.Director:getInstance():getScheduler():unscheduleScriptEntry()",
         "kt.Scheduler:unscheduleScriptEntry has wrong number of arguments: 0, was expecting 1\n"},
    });
}

TEST_F(ActionScriptCallbacksTest, ActionListsTakeArgumentsOrOneTableAndOnlyActions)
{
    run("a = kt.MoveBy:create(1, {x = 10, y = 0}) b = kt.DelayTime:create(2) "
        "other = kt.Node:create()");
    // A sequence adds durations, 1 + 2 = 3, while a spawn takes the longest, 2. The 5 in the table
    // and the nil among the arguments are passed over without cutting the list short, or `b` would
    // be lost and the results would be 1.
    EXPECT_EQ(eval("return kt.Sequence:create(a, b):getDuration() .. ' ' .. "
                   "kt.Sequence:create({a, 5, b}):getDuration() .. ' ' .. "
                   "kt.Spawn:create(a, nil, b):getDuration() .. ' ' .. "
                   "tolua.type(kt.Spawn:create({a, b}))"),
              "3 3 2 kt.Spawn");
    // A node is no action: it is skipped rather than run as one.
    EXPECT_EQ(eval("return kt.Sequence:create(a, other, b):getDuration() .. ' ' .. "
                   "kt.Spawn:create({a, other, b}):getDuration() .. ' ' .. "
                   "tostring(kt.Sequence:create({other}))"),
              "3 2 nil");
    // One jump to progress 1 skips past the end of the move, which lies at a third of the
    // sequence. The move must still be completed on the way, giving x = 0 + 10.
    EXPECT_EQ(eval("return applied(kt.Sequence:create({a, b}), 1):getPositionX()"), "10");
}

// 300,000 delays in one sequence and in one spawn: each runs, is copied, reversed and freed
// without a walk as deep as the list.
TEST_F(ActionScriptCallbacksTest, ListsOfThreeHundredThousandActionsRunAndAreFreed)
{
    run(R"(
        local delays = {}
        for i = 1, 300000 do delays[i] = kt.DelayTime:create(0.001) end
        local long = kt.Sequence:create(delays)
        local wide = kt.Spawn:create(delays)
        durations = string.format('%.0f %.3f', long:getDuration(), wide:getDuration())
        node:runAction(long)
        node:runAction(wide:clone())
        node:runAction(long:reverse())
    )");
    // 300,000 times 0.001 s is 300 s one after another, but 0.001 s side by side. The sum is
    // rounded to whole seconds because adding so many small fractions need not be exact.
    EXPECT_EQ(eval("return durations"), "300 0.001");
    stepFrames(3);
    // Three frames of about 0.0167 s outlast the copied spawn but not the 300 s sequences, so the
    // forward and the reversed one remain of the three actions.
    EXPECT_EQ(eval("return node:getNumberOfRunningActions()"), "2") << "the spawn ended";
    // The lists are freed inside the test by dropping the node's hold on them and the script's,
    // then letting frames pass. A release that recursed once per action would exhaust the stack
    // here.
    run("node:stopAllActions() collectgarbage() collectgarbage()");
    stepFrames(2);
}

TEST_F(ActionScriptCallbacksTest, SplineAndBezierCreators)
{
    EXPECT_EQ(eval("local p = applied(kt.CatmullRomTo:create(2, {{x = 0, y = 0}, {x = 100, y = 0}, "
                   "{x = 100, y = 100}}), 1) return p:getPositionX() .. ' ' .. p:getPositionY()"),
              "100 100");
    EXPECT_EQ(eval("local p = applied(kt.CardinalSplineBy:create(1, {{x = 0, y = 0}, "
                   "{x = 30, y = 40}}, 0), 1) return p:getPositionX() .. ' ' .. p:getPositionY()"),
              "30 40");
    EXPECT_EQ(eval("return tolua.type(kt.CatmullRomBy:create(1, {{x = 1, y = 1}}))"),
              "kt.CatmullRomBy");
    // Control points (0, 100) and (100, 100), end (100, 0): halfway the curve is at (50, 75).
    run("bezier = {{x = 0, y = 100}, {x = 100, y = 100}, {x = 100, y = 0}, {x = 999, y = 999}}");
    // At 0.5 the start, the two control points and the end weigh 1/8, 3/8, 3/8 and 1/8, so x is
    // 37.5 + 12.5 = 50 and y is 37.5 + 37.5 = 75. Added to the start (10, 10) this gives (60, 85),
    // and the end gives (110, 10). The fourth point (999, 999) has no effect.
    EXPECT_EQ(eval("local n = kt.Node:create() n:setPosition(10, 10) "
                   "local b = kt.BezierBy:create(1, bezier) b:startWithTarget(n) b:update(0.5) "
                   "local half = n:getPositionX() .. ' ' .. n:getPositionY() b:update(1) "
                   "return half .. ' ' .. n:getPositionX() .. ' ' .. n:getPositionY()"),
              "60 85 110 10");
    EXPECT_EQ(eval("local p = applied(kt.BezierTo:create(1, bezier), 1) "
                   "return p:getPositionX() .. ' ' .. p:getPositionY()"),
              "100 0");
    // `select('#', ...)` counts returned values, so "0" means that nothing came back; a returned
    // nil would count as 1. Two points are too few for a Bezier curve, and a string is no point
    // list.
    EXPECT_EQ(eval("return select('#', kt.BezierBy:create(1, {{x = 1, y = 1}, {x = 2, y = 2}}))"),
              "0");
    EXPECT_EQ(eval("return select('#', kt.CatmullRomTo:create(1, 'points'))"), "0");
}

TEST_F(ActionScriptCallbacksTest, CameraReverseAndSphericalRadius)
{
    // The reverse plays the camera backwards: an interval action, not a camera one.
    EXPECT_EQ(eval("return tolua.type(kt.ActionCamera:new():reverse())"), "kt.ActionInterval");
    // Three arguments are required, but 7, 8 and 9 do not show in the answer, which comes back as
    // three return values. The orbit has radius 2 and has turned its full 90 degrees at progress
    // 1, which is 1.571 in radians.
    EXPECT_EQ(eval("local camera = kt.OrbitCamera:create(1, 2, 0, 0, 90, 0, 0) "
                   "camera:startWithTarget(kt.Node:create()) camera:update(1) "
                   "local r, z, a = camera:sphericalRadius(7, 8, 9) "
                   "return string.format('%.3f %.3f %.3f', r, z, a)"),
              "2.000 1.571 0.000");
}

TEST_F(ActionScriptCallbacksTest, ACallbackRunsAfterTheMoveBeforeIt)
{
    run(R"(
        node:setPosition(100, 100)
        node:runAction(kt.Sequence:create({kt.MoveBy:create(0.5, {x = 20, y = 0}),
            kt.CallFunc:create(function(target)
                note(tolua.type(target), target:getPositionX(), target:getPositionY()) end)}))
    )");
    // Twenty frames are about 0.33 s, short of the 0.5 s move, so the callback must still be
    // silent. Forty are about 0.67 s, and it then sees the finished position, 100 + 20.
    stepFrames(20);
    EXPECT_EQ(notes(), "");
    stepFrames(20);
    EXPECT_EQ(notes(), "kt.Node 120 100");
}

TEST_F(ActionScriptCallbacksTest, TheDataTableReachesEveryRunAndEveryCopy)
{
    // The script retains the callback because it is cloned in a later chunk, after frames have
    // passed; the `release` there balances this.
    run(R"(
        data = {}
        callback = kt.CallFunc:create(function(target, given, extra)
            note(target == node, given == data, extra) end, data)
        callback:retain()
        node:runAction(kt.Repeat:create(callback, 3))
    )");
    stepFrames(5);
    // Reading the notes also empties them, so each later check sees just what was noted since the
    // last one.
    EXPECT_EQ(notes(), "true true nil\ntrue true nil\ntrue true nil");
    // The script gives up its reference to the original before the copy has run, so the copy has
    // to bring the function and the same data table with it.
    run("node:runAction(callback:clone()) callback:release()");
    stepFrames(2);
    EXPECT_EQ(notes(), "true true nil");
    // Data that is no table never reaches the function.
    run("node:runAction(kt.CallFunc:create(function(...) note(select('#', ...)) end, 'text'))");
    stepFrames(2);
    EXPECT_EQ(notes(), "1");
}

TEST_F(ActionScriptCallbacksTest, AFailingCallbackLetsTheSequenceGoOn)
{
    // The script's error goes to the global `__G__TRACKBACK__`, replaced here by one that leaves a
    // note. The second callback proves that the error did not stop the sequence.
    run(R"(
        function __G__TRACKBACK__(message) note('traceback') end
        node:runAction(kt.Sequence:create(kt.CallFunc:create(function() error('boom') end),
                                          kt.CallFunc:create(function() note('after') end)))
    )");
    stepFrames(3);
    EXPECT_EQ(notes(), "traceback\nafter");
}

TEST_F(ActionScriptCallbacksTest, TheDataOfANeverRunCallbackGoesWithIt)
{
    // The table's values are weak, so `watched` does not keep `data` alive itself. Once the block
    // ends, the callback's hold is what lets it survive the collection.
    run(R"(
        watched = setmetatable({}, {__mode = 'v'})
        do
            local data = {}
            watched[1] = data
            kt.CallFunc:create(function() end, data)
        end
        collectgarbage()
    )");
    EXPECT_EQ(eval("return tostring(watched[1] ~= nil)"), "true");
    // No frame is stepped, so the pool still owns the callback that `create` put there. Clearing
    // it destroys the callback and drops its hold on the data, which the next collection can then
    // take.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(eval("collectgarbage() return tostring(watched[1])"), "nil");
}

TEST_F(ActionScriptCallbacksTest, ScriptTimersTickUntilUnscheduled)
{
    // The second argument is the interval in seconds, where 0 means every frame, and the third
    // starts the timer paused.
    run(R"(
        scheduler = kt.Director:getInstance():getScheduler()
        ticking = scheduler:scheduleScriptFunc(function(dt) note(string.format('%.4f', dt)) end,
                                               0, false)
        paused = scheduler:scheduleScriptFunc(function() note('paused') end, 1, true)
    )");
    EXPECT_EQ(eval("return tostring(ticking > 0 and paused > 0 and ticking ~= paused)"), "true");
    // The first frame starts the timer's clock; each one after it calls the function.
    stepFrames(3);
    EXPECT_EQ(notes(), "0.0167\n0.0167");
    run("scheduler:unscheduleScriptEntry(ticking)");
    // Ninety frames are about 1.5 s, longer than the paused timer's 1 s interval. The empty notes
    // thus cover both timers: the unscheduled one has stopped and the paused one has not fired.
    stepFrames(90);
    EXPECT_EQ(notes(), "");
}

} // namespace
} // namespace kite
