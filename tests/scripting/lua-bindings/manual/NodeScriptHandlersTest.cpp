/*
 * Exercises the hand-written Lua methods of nodes, scenes, cameras, physics bodies and the
 * application. Scripts register handlers, the tests step frames or change the scene tree, and
 * notes() shows which handlers ran and in what order; since it also empties the list, each look
 * covers just what happened since the one before. Other checks compare the value a call returns
 * with the object it was called on, because setters are meant to chain. Calls with wrong arguments
 * are checked by their error texts or by the absence of a return value.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/events/Component.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/register_all_kite_manual.h"
#include "tests/scripting/lua-bindings/manual/LuaTestClasses.h"
#include "tests/support/LogCapture.h"

#include <cstdlib>
#include <sstream>

namespace kite {
namespace {

// Starts no scene by itself: a test that needs node events calls runParentScene() or runs a scene
// of its own.
class NodeScriptHandlersTest : public test::ManualBindingTest
{
protected:
    // The global "parent": the running scene.
    void runParentScene()
    {
        run("parent = kt.Scene:create() kt.Director:getInstance():runWithScene(parent)");
        // After this frame the scene is running, so a child added to it gets its enter events
        // inside the addChild call.
        stepFrames(1);
    }

    // Shows scripts the classes the hand-written methods of bodies and the application need, where the generated bindings do not register them yet, and adds those methods again.
    void registerPhysicsAndApplication()
    {
        // Only classes without a metatable are collected, so that those the engine already has are
        // not registered a second time.
        std::vector<test::ScriptTestClass> missing;
        for (const test::ScriptTestClass& needed : std::vector<test::ScriptTestClass>{
                 {"PhysicsBody", "kt.Ref", {}}, {"Application", "", {}}})
        {
            // Pushes the metatable, or nil for an unknown class. Either way one value is on the
            // stack, which the pop at the end of the pass removes.
            luaL_getmetatable(L, (std::string("kt.") + needed.name).c_str());
            if (lua_isnil(L, -1))
                missing.push_back(needed);
            lua_pop(L, 1);
        }
        // The class tables have to exist before the manual registration runs, as it adds its
        // methods to them.
        test::registerTestClasses(L, missing);
        register_all_kite_manual(L);
    }
};

TEST_F(NodeScriptHandlersTest, TheNodeHandlerHearsItsLifeCycleAcrossASceneChange)
{
    // The handler is registered before the scene runs, so that it hears the very first event. Node
    // and scene are locals of the chunk; the running scene is what keeps them in use afterwards.
    run(R"(
        local scene = kt.Scene:create()
        local node = kt.Node:create()
        node:registerScriptHandler(function(event) note(event) end)
        scene:addChild(node)
        kt.Director:getInstance():runWithScene(scene)
    )");
    stepFrames(1);
    EXPECT_EQ(notes(), "enter\nenterTransitionFinish");
    run("kt.Director:getInstance():replaceScene(kt.Scene:create())");
    stepFrames(2);
    // The old scene's node hears its exit events and then the cleanup, in this order. The enter
    // events are not repeated here, since the look before took them.
    EXPECT_EQ(notes(), "exitTransitionStart\nexit\ncleanup");
}

TEST_F(NodeScriptHandlersTest, ACallThatRunsHandlersStillReturnsTheObjectItWasCalledOn)
{
    // Adding to the running scene runs the child's handlers inside the call; the handler of the
    // second child calls chained setters of its own.
    runParentScene();
    // The order of the notes matters: 'enter' comes before the first 'true' because the handler
    // ran while addChild was still working. In the second handler, setTag must return the new node
    // for getTag to give 5, while the outer addChild must still return parent.
    run(R"(
        local child = kt.Node:create()
        child:registerScriptHandler(function(event) if event == 'enter' then note(event) end end)
        note(tostring(parent:addChild(child) == parent))
        local other = kt.Node:create()
        other:registerScriptHandler(function(event)
            if event == 'enter' then note(kt.Node:create():setTag(5):getTag()) end
        end)
        note(tostring(parent:addChild(other) == parent))
    )");
    EXPECT_EQ(notes(), "enter\ntrue\n5\ntrue");
}

TEST_F(NodeScriptHandlersTest, ReplacingOrUnregisteringTheHandlerSilencesTheEarlierOne)
{
    runParentScene();
    // Three nodes cover the three ways to lose a handler: a second registration, a registration of
    // something that is no function, and an explicit unregister. Each enters the running scene, so
    // any handler still attached would leave a note.
    run(R"(
        first = kt.Node:create()
        first:registerScriptHandler(function(event) note('first', event) end)
        first:registerScriptHandler(function(event) note('second', event) end)
        parent:addChild(first)
        -- Not a function: handler 0, which calls nothing.
        other = kt.Node:create()
        other:registerScriptHandler(function(event) note('other', event) end)
        other:registerScriptHandler(42)
        parent:addChild(other)
        gone = kt.Node:create()
        gone:registerScriptHandler(function(event) note('gone', event) end)
        gone:unregisterScriptHandler()
        parent:addChild(gone)
    )");
    EXPECT_EQ(notes(), "second enter\nsecond enterTransitionFinish");
}

TEST_F(NodeScriptHandlersTest, TheUpdateHandlerGetsTheFrameDelta)
{
    // Both registrations use priority 0 on the same node, and only the second may run. The node
    // gets a name because the chunk's local is gone when the test later has to find it.
    run(R"(
        deltas = {}
        local scene = kt.Scene:create()
        local node = kt.Node:create()
        node:setName('ticking')
        node:scheduleUpdateWithPriorityLua(function(dt) note('first') end, 0)
        node:scheduleUpdateWithPriorityLua(function(dt) deltas[#deltas + 1] = dt end, 0)
        scene:addChild(node)
        kt.Director:getInstance():runWithScene(scene)
    )");
    // Five frames of 0.025 seconds each. At least four updates are required below, so that the
    // loop has several deltas to compare.
    stepFrames(5, 0.025);
    // The table stays on top of the stack during the loop, which is why index -1 refers to it at
    // the start of each pass.
    lua_getglobal(L, "deltas");
    const int count = static_cast<int>(lua_objlen(L, -1));
    ASSERT_GE(count, 4);
    // The first update measures from whenever the scene started; every later one is one frame.
    for (int i = 2; i <= count; ++i)
    {
        // Lua lists start at 1, so index 2 is the second update. The value is popped again to
        // bring the table back to the top.
        lua_rawgeti(L, -1, i);
        EXPECT_FLOAT_EQ(static_cast<float>(lua_tonumber(L, -1)), 0.025f) << "update " << i;
        lua_pop(L, 1);
    }
    // Empties the stack, taking off the deltas table.
    lua_settop(L, 0);
    EXPECT_EQ(notes(), "") << "the first update handler was replaced";

    // After unscheduling, two more frames must not add to the count taken above.
    run("kt.Director:getInstance():getRunningScene():getChildByName('ticking'):unscheduleUpdate()");
    stepFrames(2, 0.025);
    EXPECT_EQ(eval("return #deltas"), std::to_string(count));
}

TEST_F(NodeScriptHandlersTest, AnUpdateHandlerMayRemoveItsOwnNode)
{
    // The node's only owner is its parent, and it has a component, which its update visits
    // after the script handler ran.
    Scene* scene = Scene::create();
    Node* node = Node::create();
    node->addComponent(Component::create());
    // Taken before the node is added, so that the final check holds whatever children a new scene
    // already has.
    const auto childrenBefore = scene->getChildrenCount();
    scene->addChild(node);
    director->runWithScene(scene);
    engine->getLuaStack()->pushObject(node, "kt.Node");
    lua_setglobal(L, "victim");
    // The handler takes the node from its parent in the middle of the node's own update. The call
    // must still return the same object, although its owner has just let go of it.
    run(R"(
        victim:scheduleUpdateWithPriorityLua(function()
            note('update', victim:removeFromParent() == victim)
        end, 0)
    )");
    // Three frames with one note expected: a handler still scheduled after the removal would note
    // again in the later frames.
    stepFrames(3);
    EXPECT_EQ(notes(), "update true");
    EXPECT_EQ(scene->getChildrenCount(), childrenBefore);
}

TEST_F(NodeScriptHandlersTest, VoidMethodsReturnTheirObjectWhenAHandlerRanDuringTheCall)
{
    runParentScene();
    // The handler calls setTag while addChild or removeFromParent is still under way. The inner
    // call must return child and must not disturb what the outer one returns, which the checks
    // below look at separately.
    run(R"(
        child = kt.Node:create()
        -- The handler's own void calls nest inside the outer one.
        child:registerScriptHandler(function(event) note(event, child:setTag(1) == child) end)
    )");
    EXPECT_EQ(eval("return parent:addChild(child) == parent"), "true");
    EXPECT_EQ(eval("return child:removeFromParent() == child"), "true");
    // Two events come from adding and three from removing, and in each of them the nested setTag
    // returned the child.
    EXPECT_EQ(notes(), "enter true\nenterTransitionFinish true\nexitTransitionStart true\nexit "
                       "true\ncleanup true");
    // Chaining works without handlers too: each setter passes the node on, and the height is the 2
    // given first.
    EXPECT_EQ(eval("return kt.Node:create():setContentSize(1, 2):setAnchorPoint(0, "
                   "0):getContentSize().height"),
              "2");
}

TEST_F(NodeScriptHandlersTest, PositionSizeAndAnchorTakeNumbersOrTables)
{
    // The node is a global because the checks below are separate chunks that build on one
    // another's changes.
    run("node = kt.Node:create() node:setPosition(3, 4)");
    EXPECT_EQ(eval("local x, y = node:getPosition() return x .. ' ' .. y"), "3 4");
    // Two extra arguments are accepted and change nothing, whereas one of the wrong calls further
    // down shows that three raise an error.
    EXPECT_EQ(eval("local x, y = node:getPosition(9, 9) return x .. ' ' .. y"), "3 4");

    EXPECT_EQ(eval("return node:setContentSize(100, 50) == node"), "true");
    EXPECT_EQ(eval("local s = node:getContentSize() return s.width .. ' ' .. s.height"), "100 50");
    // A field missing from the table counts as 0: the height goes from 50 to 0 and does not keep
    // its old value.
    EXPECT_EQ(eval("return node:setContentSize({width = 70}) == node"), "true");
    EXPECT_EQ(eval("local s = node:getContentSize() return s.width .. ' ' .. s.height"), "70 0");
    // An argument of the wrong type raises no error here; the call returns no value, so it can't
    // be chained.
    EXPECT_EQ(eval("return select('#', node:setContentSize('wide'))"), "0");

    EXPECT_EQ(eval("return node:setAnchorPoint({x = 0.25, y = 1}) == node"), "true");
    // Two arguments are not enough if one is no number; again nothing comes back.
    EXPECT_EQ(eval("return select('#', node:setAnchorPoint('a', 1))"), "0");
    EXPECT_EQ(eval("local a = node:getAnchorPoint() return a.x .. ' ' .. a.y"), "0.25 1");
    EXPECT_EQ(
        eval(
            "node:setAnchorPoint(0, 0.5) local a = node:getAnchorPoint() return a.x .. ' ' .. a.y"),
        "0 0.5");
}

TEST_F(NodeScriptHandlersTest, EnumerationCallsTheFunctionPerMatchUntilItAnswersTrue)
{
    // Three children share a name and differ by tag. The fourth has no name and must not reach the
    // function.
    run(R"(
        root = kt.Node:create()
        for i = 1, 3 do
            local child = kt.Node:create()
            child:setName('item')
            child:setTag(i)
            root:addChild(child)
        end
        root:addChild(kt.Node:create())
    )");
    // A function that returns nothing lets the search go on, so all three tags are noted, in the
    // order the children were added.
    EXPECT_EQ(
        eval("return root:enumerateChildren('item', function(c) note(c:getTag()) end) == root"),
        "true");
    EXPECT_EQ(notes(), "1\n2\n3");
    // The answer is true at tag 2, so the child with tag 3 is never visited.
    run("root:enumerateChildren('item', function(c) note(c:getTag()) return c:getTag() == 2 end)");
    EXPECT_EQ(notes(), "1\n2");
}

TEST_F(NodeScriptHandlersTest, AdditionalTransformAndRotationFromTables)
{
    run("node = kt.Node:create()");
    // The six-field form describes a 2D transform; its tx and ty turn up in entries 13 and 14 of
    // the node's matrix.
    EXPECT_EQ(eval("return node:setAdditionalTransform({a = 1, b = 0, c = 0, d = 1, tx = 5, ty = "
                   "6}) == node"),
              "true");
    EXPECT_EQ(eval("local m = node:getNodeToParentTransform() return m[13] .. ' ' .. m[14]"),
              "5 6");
    // The sixteen-number form carries its translation in entries 13 and 14 as well. It replaces
    // the earlier transform: the result is 7 and 8, not 5 + 7 and 6 + 8.
    EXPECT_EQ(eval("return node:setAdditionalTransform({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, "
                   "0, 1}) == node"),
              "true");
    EXPECT_EQ(eval("local m = node:getNodeToParentTransform() return m[13] .. ' ' .. m[14]"),
              "7 8");
    EXPECT_EQ(eval("return node:setRotationQuat({x = 0, y = 0, z = 0, w = 1}) == node"), "true");
}

TEST_F(NodeScriptHandlersTest, PhysicsBodiesAndWorldsReachScripts)
{
    registerPhysicsAndApplication();
    // The body is made natively and handed to scripts as a global, so that comparisons in Lua can
    // tell whether the node gives back the same object.
    PhysicsBody* body = PhysicsBody::create();
    engine->getLuaStack()->pushObject(body, "kt.PhysicsBody");
    lua_setglobal(L, "body");
    run("node = kt.Node:create()");
    EXPECT_EQ(eval("return tostring(node:getPhysicsBody())"), "nil");
    EXPECT_EQ(eval("return node:setPhysicsBody(body) == node"), "true");
    EXPECT_EQ(eval("return node:getPhysicsBody() == body"), "true");
    EXPECT_EQ(eval("return node:removeFromPhysicsWorld() == node"), "true");
    // Passing nil is a valid call that detaches the body, unlike passing no argument, which is an
    // error below.
    EXPECT_EQ(eval("return node:setPhysicsBody(nil) == node and tostring(node:getPhysicsBody())"),
              "nil");

    // A scene created without physics answers nil. For one with physics, rawequal compares the
    // handles without any metamethod, so both calls must yield the very same Lua value.
    EXPECT_EQ(eval("return tostring(kt.Scene:create():getPhysicsWorld())"), "nil");
    // One value, the same handle each time.
    EXPECT_EQ(eval("local scene = kt.Scene:createWithPhysics() "
                   "return tolua.type(scene) .. ' ' .. select('#', scene:getPhysicsWorld()) .. ' ' "
                   ".. tolua.type(scene:getPhysicsWorld()) .. ' ' "
                   ".. tostring(rawequal(scene:getPhysicsWorld(), scene:getPhysicsWorld()))"),
              "kt.Scene 1 kt.PhysicsWorld true");

    // The counts leave out the receiver. A node passed as a body has the right count and is
    // refused for its type.
    const std::vector<ErrorCase> cases = {
        {"node:setPhysicsBody(node)",
         "invalid arguments in function 'lua_kite_Node_setPhysicsBody'"},
        {"node:setPhysicsBody()",
         "kt.Node:setPhysicsBody has wrong number of arguments: 0, was expecting 1 \n"},
        {"node:removeFromPhysicsWorld(1)",
         "kt.Node:removeFromPhysicsWorld has wrong number of arguments: 1, was expecting 0 \n"},
        {"node:getPhysicsBody(1)",
         "kt.Node:getPhysicsBody has wrong number of arguments: 1, was expecting 0 \n"},
        {"kt.Scene:create():getPhysicsWorld(1)",
         "kt.Scene:getPhysicsWorld has wrong number of arguments: 1, was expecting 0 \n"},
        {"kt.Scene:createWithPhysics(1)",
         "kt.Scene:createWithPhysics has wrong number of arguments: 1, was expecting 0\n "},
    };
    expectErrors(cases);
}

TEST_F(NodeScriptHandlersTest, CamerasUnprojectAndTheApplicationAnswersItsPlatform)
{
    attachView();
    registerPhysicsAndApplication();
    // Looking straight at a 100 by 100 world: window point (25, 75) lies over world point (25, 25).
    engine->getLuaStack()->pushObject(Camera::createOrthographic(100, 100, -1, 1), "kt.Camera");
    lua_setglobal(L, "camera");
    // Window y runs downwards and world y upwards, so 75 from the top is 100 - 75 = 25 in the
    // world, while x stays at 25.
    EXPECT_EQ(eval("local p = camera:unproject({width = 100, height = 100}, {x = 25, y = 75, z = "
                   "0.5}, {}) "
                   "return p.x .. ' ' .. p.y"),
              "25 25");
    // A string in place of the point gives no return value and no error.
    EXPECT_EQ(eval("return select('#', camera:unproject({width = 100, height = 100}, 'here', {}))"),
              "0");
    // With the point alone, the result is checked for its shape only: three numeric fields.
    EXPECT_EQ(eval("local p = camera:unproject({x = 0, y = 0, z = 0}) "
                   "return type(p.x) .. ' ' .. type(p.y) .. ' ' .. type(p.z)"),
              "number number number");

    run("application = kt.Application:getInstance()");
    EXPECT_EQ(eval("return tostring(application:isIOS64bit())"), "false")
        << "only phones and tablets answer true";

    // One argument or three are accepted, two are not. With one, a wrong type is an error, unlike
    // in the three-argument form above.
    const std::vector<ErrorCase> cases = {
        {"camera:unproject('here')", "invalid arguments in function 'lua_kite_Camera_unproject'"},
        {"camera:unproject({}, {})",
         "kt.Camera:unproject has wrong number of arguments: 2, was expecting 3 \n"},
        {"application:isIOS64bit(1)",
         "kt.Application:isIOS64bit has wrong number of arguments: 1, was expecting 0 \n"},
    };
    expectErrors(cases);
}

TEST_F(NodeScriptHandlersTest, WrongCallsRaiseTheirTexts)
{
    // The touch is a valid object of an unrelated class, used below as a wrong receiver.
    run("node = kt.Node:create() touch = kt.Touch:new()");
    // Where the count is right but the content is not, the error still speaks of the count. The
    // transform without ty and the quaternion given as a number therefore both read 1, was
    // expecting 1. The last row raises nothing, even though this test attached no view.
    const std::vector<ErrorCase> cases = {
        {"node:registerScriptHandler()",
         "kt.Node:registerScriptHandler has wrong number of arguments: 0, was expecting 1\n"},
        {"node:unregisterScriptHandler(1)",
         "kt.Node:unregisterScriptHandler has wrong number of arguments: 1, was expecting 0\n"},
        {"node:scheduleUpdateWithPriorityLua(print)",
         "kt.Node:scheduleUpdateWithPriorityLua has wrong number of arguments: 1, was expecting "
         "2\n"},
        {"node:getPosition(1, 2, 3)", "kt.Node:getPosition function in Node has wrong number of "
                                      "arguments: 3, was expecting 0\n"},
        {"node:setContentSize()",
         "kt.Node:setContentSize has wrong number of arguments: 0, was expecting 1 \n"},
        {"node:enumerateChildren('a')",
         "enumerateChildren has wrong number of arguments: 1, was expecting 2 \n"},
        {"node:setAdditionalTransform({a = 1, b = 0, c = 0, d = 1, tx = 0})",
         "kt.Node:setAdditionalTransform has wrong number of arguments: 1, was expecting 1 \n"},
        {"node:setRotationQuat(1)",
         "kt.Node:setRotationQuat has wrong number of arguments: 1, was expecting 1 \n"},
        {"kt.Node.registerScriptHandler(touch, print)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Director:getInstance():getOpenGLView()", "(no error)"},
    };
    expectErrors(cases);

    // A released node: its user data is emptied.
    run("dead = kt.Node:create()");
    // Clearing the pool releases the node, which nothing else holds, while the Lua global lives
    // on. A call on it must then end in an error and not reach the dead object.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(errorOf("dead:registerScriptHandler(print)"),
              "invalid 'self' in function 'registerScriptHandler'");
}

} // namespace
} // namespace kite
