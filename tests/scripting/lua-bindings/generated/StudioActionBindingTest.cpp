/*
 * Drives the studio animation classes from Lua scripts on a real engine and checks the returned
 * text, the log and the native objects. The fixture loads one animation into the singleton action
 * manager, under a file name and for a panel in the running scene, so scripts can find it by name
 * and stepped frames move the panel's child widget. Scripts keep their objects in Lua globals,
 * which later statements and native checks of the same test read back. The manager is dropped on
 * both sides of a test, so no animation passes from one to the next.
 */
#include "kite/editor-support/studio/ActionFrame.h"
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/ActionObject.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/ui/Layout.h"
#include "kite/ui/Widget.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

// One animation, "walk", moving the widget with action tag 1 from x 0 to x 50 over 10 frames of a
// tenth of a second each.
const char* const kPanelAnimation =
    "{\"actionlist\":[{\"name\":\"walk\",\"unittime\":0.1,\"actionnodelist\":[{\"ActionTag\":1,"
    "\"actionframelist\":[{\"frameid\":0,\"positionx\":0,\"positiony\":0},"
    "{\"frameid\":10,\"positionx\":50,\"positiony\":0}]}]}]}";

// The studio module on the real Lua engine, and a running panel whose animation was read under
// "ui/panel.json".
class StudioActionBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // The manager is a singleton, so one left by earlier code would bring its own animations
        // into the lookups. It has to go before getInstance below makes the one that these tests
        // use.
        studio::ActionManagerEx::destroyInstance();
        register_studio_module(L);
        panel = ui::Layout::create();
        panel->setActionTag(10);
        walker = ui::Widget::create();
        // Must equal the ActionTag in kPanelAnimation, which picks the widget that the animation
        // moves.
        walker->setActionTag(1);
        panel->addChild(walker);
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        scene->addChild(panel);
        test::JsonTwin animation(kPanelAnimation);
        studio::ActionManagerEx::getInstance()->initFromJson("ui/panel.json", animation.document,
                                                             panel);
        stepFrames(1);
        // The handle stays in a Lua global for the whole test, even after the native manager
        // behind it has been destroyed.
        run("manager = kts.ActionManagerEx:getInstance()");
    }

    void TearDown() override
    {
        studio::ActionManagerEx::destroyInstance();
        ManualBindingTest::TearDown();
    }

    // The module's errors start with the calling line's position: the text after it.
    std::string errorAfterPosition(const std::string& statements)
    {
        const std::string error = errorOf(statements);
        const size_t end = error.find("]:1: ");
        return end == std::string::npos ? error : error.substr(end + 5);
    }

    // Plain pointers into the scene tree: the scene holds the panel and the panel holds the
    // walker, so both are good only while that tree stands.
    ui::Layout* panel = nullptr;
    ui::Widget* walker = nullptr;
};

// The base key frame has no action of its own, so it answers nil and logs the missing definition.
// The derived frames each give the action of their kind, and a rotation frame turns from "to" into
// "by" when it gets another rotation frame as source.
TEST_F(StudioActionBindingTest, KeyFramesGiveTheirActions)
{
    // Capturing has to start before the call, or its log line would be missed.
    test::LogCapture log;
    EXPECT_EQ(eval("return kts.ActionFrame:new():getAction(1)"), "nil");
    EXPECT_TRUE(log.contains("Need a definition of <getAction> for ActionFrame")) << log.text();

    // This global frame is not retained and lives only until the frame's pool is cleared, so no
    // frame may be stepped before the cases below have used it.
    run("rotation = kts.ActionRotationFrame:new() rotation:setRotation(90)");
    const std::vector<ResultCase> cases = {
        {"return tolua.type(rotation:getAction(1))", "kt.RotateTo"},
        // A nil source is no source; so is a frame without a rotation, with a log line.
        {"return tolua.type(rotation:getAction(1, nil))", "kt.RotateTo"},
        {"return tolua.type(rotation:getAction(1, kts.ActionMoveFrame:new()))", "kt.RotateTo"},
        {"local source = kts.ActionRotationFrame:new() source:setRotation(30) "
         "return tolua.type(rotation:getAction(1, source))",
         "kt.RotateBy"},
        {"local f = kts.ActionMoveFrame:new() f:setPosition({x = 5}) "
         "return tolua.type(f:getAction(2))",
         "kt.MoveTo"},
        {"return tolua.type(kts.ActionScaleFrame:new():getAction(2))", "kt.ScaleTo"},
        {"return tolua.type(kts.ActionFadeFrame:new():getAction(2))", "kt.FadeTo"},
        {"return tolua.type(kts.ActionTintFrame:new():getAction(2))", "kt.TintTo"},
    };
    expectResults(cases);
}

TEST_F(StudioActionBindingTest, WrongCallsRaiseTheModulesTexts)
{
    // Texts are compared whole, so their endings count: getInstance closes with a newline and then
    // a space, the other count errors with a space and then a newline, and the "invalid arguments"
    // texts with neither.
    const std::vector<ErrorCase> cases = {
        {"kts.ActionMoveFrame:new():getAction(1, kts.ActionMoveFrame:new())",
         "kts.ActionMoveFrame:getAction has wrong number of arguments: 2, was expecting 1 \n"},
        // Overloads fall through to the count error, also when only a value was wrong.
        {"kts.ActionFrame:new():getAction(1, 2)",
         "kts.ActionFrame:getAction has wrong number of arguments: 2, was expecting 1 \n"},
        {"kts.ActionFrame:new():getAction('x')",
         "kts.ActionFrame:getAction has wrong number of arguments: 1, was expecting 1 \n"},
        // Only nil passes for an animation node, which has no script class.
        {"kts.ActionObject:new():addActionNode(kt.Node:create())",
         "invalid arguments in function 'lua_kite_studio_ActionObject_addActionNode'"},
        {"kts.ActionObject:new():play(5)",
         "kts.ActionObject:play has wrong number of arguments: 1, was expecting 0 \n"},
        {"manager:playActionByName('a')", "kts.ActionManagerEx:playActionByName has wrong number "
                                          "of arguments: 1, was expecting 2 \n"},
        {"kts.ActionMoveFrame:new(1)", "kts.ActionMoveFrame:ActionMoveFrame has wrong number of "
                                       "arguments: 1, was expecting 0 \n"},
        {"kts.ActionManagerEx:getInstance(1)",
         "kts.ActionManagerEx:getInstance has wrong number of arguments: 1, was expecting 0\n "},
        {"kts.ActionTintFrame:new():setColor(5)",
         "invalid arguments in function 'lua_kite_studio_ActionTintFrame_setColor'"},
        {"kts.ActionFrame:new():setEasingParameter('x')",
         "invalid arguments in function 'lua_kite_studio_ActionFrame_setEasingParameter'"},
    };
    for (const ErrorCase& tested : cases)
        EXPECT_EQ(errorAfterPosition(tested.statements), tested.message) << tested.statements;
}

TEST_F(StudioActionBindingTest, ValuesRoundTripThroughTheirTables)
{
    // A missing y reads as 0, and getPosition builds a new table for each call, so two results are
    // never the same table. Setters return their object and can be chained. The string '3' is
    // taken as a number, and opacity 128.9 is cut to 128. Joined results have no separators:
    // "42-10.5" is 4, 2, -1 and 0.5.
    const std::vector<ResultCase> cases = {
        {"local f = kts.ActionMoveFrame:new() f:setPosition({x = 5}) local p = f:getPosition() "
         "return p.x .. ',' .. p.y",
         "5,0"},
        {"local f = kts.ActionMoveFrame:new() return rawequal(f:getPosition(), f:getPosition())",
         "false"},
        {"local f = kts.ActionTintFrame:new() f:setColor({r = 1, g = 2, b = 3}) "
         "local c = f:getColor() return c.r .. ',' .. c.g .. ',' .. c.b",
         "1,2,3"},
        {"local f = kts.ActionScaleFrame:new():setScaleX(2):setScaleY('3') "
         "return f:getScaleX() .. ',' .. f:getScaleY()",
         "2,3"},
        {"local f = kts.ActionFadeFrame:new() f:setOpacity(128.9) return f:getOpacity()", "128"},
        {"local f = kts.ActionFrame:new():setFrameIndex(4):setFrameType(2):setEasingType(-1)"
         ":setFrameTime(0.5) return f:getFrameIndex() .. f:getFrameType() .. f:getEasingType() .. "
         "f:getFrameTime()",
         "42-10.5"},
        {"local o = kts.ActionObject:new():setName('run'):setLoop(true):setUnitTime(0.5)"
         ":setCurrentTime(2) return o:getName() .. tostring(o:getLoop()) .. o:getUnitTime() .. "
         "o:getCurrentTime()",
         "runtrue0.52"},
        {"return kts.ActionObject:new():setName(nil):getName()", ""},
    };
    expectResults(cases);

    // Easing parameters keep the numbers of the array and skip everything else.
    run("frame = kts.ActionFrame:new() frame:retain() frame:setEasingParameter({1, 'x', 2, {}})");
    // The native pointer is read behind the Lua global; the retain above keeps the frame alive for
    // it until the release at the end.
    auto* frame = native<studio::ActionFrame>("frame");
    EXPECT_EQ(frame->getEasingParameter(), (std::vector<float>{1, 2}));
    // An empty array replaces the earlier 1 and 2 instead of leaving them in place.
    run("frame:setEasingParameter({})");
    EXPECT_TRUE(frame->getEasingParameter().empty());
    run("frame:release()");
}

TEST_F(StudioActionBindingTest, AnimationsAreFoundPlayedAndStoppedByFileAndName)
{
    // Only the last part of the path counts: the animation was read under "ui/panel.json", yet
    // another directory finds it too. The retain is paired with the release at the end of the
    // test.
    run("walk = manager:getActionByName('some/dir/panel.json', 'walk') walk:retain()");
    auto* walk = native<studio::ActionObject>("walk");
    ASSERT_NE(walk, nullptr);
    // An unknown file or an unknown action name gives nil, also for play and stop. The total time
    // is 10 frames of 0.1 s, so 1.
    const std::vector<ResultCase> lookups = {
        {"return tolua.type(walk)", "kts.ActionObject"},
        {"return rawequal(walk, manager:getActionByName('panel.json', 'walk'))", "true"},
        {"return manager:getActionByName('other.json', 'walk')", "nil"},
        {"return manager:getActionByName('panel.json', 'run')", "nil"},
        {"return manager:playActionByName('panel.json', 'run')", "nil"},
        {"return manager:playActionByName('other.json', 'walk', nil)", "nil"},
        {"return manager:stopActionByName('panel.json', 'run')", "nil"},
        {"return walk:getTotalTime()", "1"},
    };
    expectResults(lookups);

    // Nil nodes change nothing.
    run("walk:addActionNode(nil) walk:removeActionNode(nil)");
    EXPECT_EQ(walk->getActionNodes().size(), 1u);

    // The completion action runs once, when the stepped frames pass the end.
    run("walk:play(kt.CallFunc:create(function() note('done') end))");
    EXPECT_EQ(eval("return walk:isPlaying()"), "true");
    // After 30 frames the run is under way but not over; the next 50 carry it past its 1 s end.
    // Since notes() also empties the record, each check sees only what was noted since the one
    // before.
    stepFrames(30);
    EXPECT_EQ(notes(), "");
    EXPECT_GT(walker->getPositionX(), 0.0f);
    stepFrames(50);
    EXPECT_EQ(notes(), "done");
    EXPECT_EQ(walker->getPositionX(), 50.0f);
    stepFrames(30);
    EXPECT_EQ(notes(), "");

    // play(nil) plays as play() does, from the first frame; stopping by name stops it.
    run("walk:play(nil)");
    stepFrames(2);
    EXPECT_TRUE(walk->isPlaying());
    // The widget stood at 50 after the first run, so a smaller x shows that it was put back to the
    // start.
    EXPECT_LT(walker->getPositionX(), 50.0f);
    // Stop and play by name hand back the action they found, as the very handle the script already
    // has.
    EXPECT_EQ(eval("return rawequal(manager:stopActionByName('panel.json', 'walk'), walk)"),
              "true");
    EXPECT_FALSE(walk->isPlaying());
    EXPECT_EQ(eval("return rawequal(manager:playActionByName('ui/panel.json', 'walk'), walk)"),
              "true");
    EXPECT_TRUE(walk->isPlaying());
    run("walk:release()");
}

TEST_F(StudioActionBindingTest, HandlesOfDestroyedObjectsAreRefused)
{
    // The frame has to be made here, because the check after stepFrames depends on it living
    // through exactly the calls before that step.
    run("frame = kts.ActionMoveFrame:new() kts.ActionManagerEx:destroyInstance() "
        "fresh = kts.ActionManagerEx:getInstance()");
    EXPECT_EQ(eval("return rawequal(manager, fresh)"), "false");
    EXPECT_EQ(eval("return fresh:getActionByName('panel.json', 'walk')"), "nil");
    // The refused argument and the expected type have the same name: the handle is turned down
    // because its native object is gone, not for its class.
    EXPECT_EQ(errorAfterPosition("manager:releaseActions()"),
              "error in function 'lua_kite_studio_ActionManagerEx_releaseActions'.\n     argument "
              "#1 is 'kts.ActionManagerEx'; 'kts.ActionManagerEx' expected.\n");
    // A key frame made by new that nothing retains goes with the frame's pool.
    EXPECT_EQ(errorAfterPosition("frame:getPosition()"), "(no error)");
    // Stepping clears the pool, which held the only reference to the frame; the Lua global alone
    // does not keep the native object.
    stepFrames(1);
    EXPECT_EQ(errorAfterPosition("frame:getPosition()"),
              "error in function 'lua_kite_studio_ActionMoveFrame_getPosition'.\n     argument "
              "#1 is 'kts.ActionMoveFrame'; 'kts.ActionMoveFrame' expected.\n");
}

} // namespace
} // namespace kite
