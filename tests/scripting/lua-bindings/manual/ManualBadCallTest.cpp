/*
 * Calls the hand-written Lua bindings with nil, wrong-typed and surplus arguments and checks how
 * each call ends. A test first runs a Lua chunk that leaves the objects it needs in global
 * variables, then lists rows of a call text and the error expected from it, and hands them to
 * expectRefused. Rows for a bad self are mostly generated by selfChecks or by loops over a table
 * of methods. The rows hold plain character pointers, so generated texts must outlive the
 * expectRefused call. Objects retained by the chunk are released once the rows have run.
 */
#include "tests/scripting/lua-bindings/BadCallFixture.h"

#include "kite/platform/Device.h"
#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "kite/scripting/lua-bindings/manual/register_scenebuilder_module.h"
#include "kite/scripting/lua-bindings/manual/register_spine_module.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/3d/ModelFixtures.h"
#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpineFixtureWriter.h"
#include "tests/platform/FileUtilsFixture.h"

#include <deque>
#include <string>
#include <vector>

namespace kite {
namespace {

// The bad-call fixture, with the rows of a nil self and a self of an unrelated class made from
// the methods' names.
class ManualBadCallTest : public test::BadCallTest
{
protected:
    // The device's accelerometer serves the process: the layer rows switch it and set its
    // interval (nil and true read as 0), so its defaults come back after each test.
    void TearDown() override
    {
        Device::setAccelerometerEnabled(false);
        Device::setAccelerometerInterval(0.02f);
        // The override hides the base's teardown, which therefore has to be called by hand.
        test::BadCallTest::TearDown();
    }

    // A nil self and a touch as self, for each method called with the given arguments.
    std::vector<test::BadCall>
    selfChecks(const char* luaType, const std::vector<std::pair<const char*, const char*>>& methods)
    {
        // For "kt.Menu" and {"alignItemsInRows", "1"} the two calls are
        // kt.Menu.alignItemsInRows(nil, 1) and kt.Menu.alignItemsInRows(touch, 1). The dot
        // matters: it lets the first value stand as self, where a colon would pass the class
        // table. The calls name the Lua global touch, so the test must have created it before the
        // rows run, and the class must not be one a touch belongs to.
        std::vector<test::BadCall> calls;
        for (const auto& [method, arguments] : methods)
        {
            // A method without arguments gets no comma: kt.Layer.isTouchEnabled(nil). With one,
            // the text would be (nil, ) and Lua would fail to parse it before reaching the
            // binding.
            const std::string separator = *arguments != '\0' ? ", " : "";
            const std::string call = std::string(luaType) + "." + method + "(";
            // A nil self passes the type check and is caught afterwards as a null object, which is
            // why its message differs from that of a touch and names no types.
            calls.push_back({keep(call + "nil" + separator + arguments + ")"),
                             keep(std::string("invalid 'self' in function '") + method + "'")});
            // Self is argument #1 in these messages. The class name serves twice, as the prefix of
            // the call and as the expected type, so it must be the full Lua type name such as
            // 'kt.Layer'.
            calls.push_back(
                {keep(call + "touch" + separator + arguments + ")"),
                 keep(std::string("error in function '") + method
                      + "'.\n     argument #1 is 'kt.Touch'; '" + luaType + "' expected.\n")});
        }
        return calls;
    }

    // Stores a copy of the text and returns a pointer into it that stays good as long as the
    // fixture. Texts put together at run time need this because a row keeps only the pointer;
    // string literals can go into a row directly.
    const char* keep(const std::string& text) { return texts.emplace_back(text).c_str(); }

    // A deque, so that the texts the rows point at never move.
    std::deque<std::string> texts;
};

// The hand-written methods the player registers, each with nil and a wrong-typed value in every
// argument position and with a nil self and a self of an unrelated class: the Lua error each
// raises, or nullptr where the value converts (nil as false, "" or a null object) and the call
// returns with at most one engine log line.
TEST_F(ManualBadCallTest, EveryHandWrittenMethodRefusesBadArgumentsOrTakesNil)
{
    // The objects are globals because each row is Lua source of its own and could not see a local
    // of this chunk; only tileMap, used nowhere else, is local. The retain calls keep the objects
    // alive while the rows run, even if a frame ends in between. The manager, console, fu and
    // program come from shared holders and are not retained here.
    run(R"(
        node = kt.Node:create() node:retain()
        touch = kt.Touch:new() touch:retain()
        camera = kt.Camera:create() camera:retain()
        fn = function() end
        manager = ScriptHandlerMgr:getInstance()
        streak = kt.MotionStreak:create(1, -1, 10, {r = 255, g = 255, b = 255}, nil) streak:retain()
        particles = kt.ParticleSystemQuad:create() particles:retain()
        particleBatch = kt.ParticleBatchNode:createWithTexture(kt.Texture2D:new()) particleBatch:retain()
        console = kt.Director:getInstance():getConsole()
        local tileMap = '<map orientation="orthogonal" width="2" height="2" tilewidth="8" '
            .. 'tileheight="8"/>'
        tiledMap = kt.TMXTiledMap:createWithXML(tileMap, '') tiledMap:retain()
        tileLayer = kt.TMXLayer:new() tileLayer:retain()
        fastLayer = ktexp.TMXLayer:new() fastLayer:retain()
        fu = kt.FileUtils:getInstance()
        program = kt.GLProgramCache:getInstance():getGLProgram('ShaderPositionTextureColor')
        state = kt.GLProgramState:create(program) state:retain()
        texture = kt.Texture2D:new() texture:retain()
        cache = kt.TextureCache:new() cache:retain()
        batch = kt.SpriteBatchNode:createWithTexture(texture) batch:retain()
        glnode = kt.GLNode:create() glnode:retain()
    )");
    // Rows about self call with a dot, since a colon on nil would fail in Lua itself before the
    // method is reached. Positions in the messages count self or the class table as #1, so the
    // first real argument is #2. A nil string is refused where true is often let through:
    // enumerateChildren(node, nil, fn) names argument #2, enumerateChildren(node, true, fn) raises
    // nothing. Some methods report a value that does not convert with their argument-count
    // message, which then shows the same number twice, as setRotationQuat(node, nil) does with 1
    // and 1.
    const std::vector<test::BadCall> calls = {
        {"kt.Node.registerScriptHandler(node, nil)", nullptr},
        {"kt.Node.registerScriptHandler(node, true)", nullptr},
        {"kt.Node.registerScriptHandler(nil, fn)",
         "invalid 'self' in function 'registerScriptHandler'"},
        {"kt.Node.registerScriptHandler(touch, fn)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.unregisterScriptHandler(nil)",
         "invalid 'self' in function 'unregisterScriptHandler'"},
        {"kt.Node.unregisterScriptHandler(touch)",
         "error in function 'unregisterScriptHandler'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.scheduleUpdateWithPriorityLua(node, nil, 0)", nullptr},
        {"kt.Node.scheduleUpdateWithPriorityLua(node, true, 0)", nullptr},
        {"kt.Node.scheduleUpdateWithPriorityLua(node, fn, nil)", nullptr},
        {"kt.Node.scheduleUpdateWithPriorityLua(node, fn, true)", nullptr},
        {"kt.Node.scheduleUpdateWithPriorityLua(nil, fn, 0)",
         "invalid 'self' in function 'scheduleUpdateWithPriorityLua'"},
        {"kt.Node.scheduleUpdateWithPriorityLua(touch, fn, 0)",
         "error in function 'scheduleUpdateWithPriorityLua'.\n     argument #1 is 'kt.Touch'; "
         "'kt.Node' expected.\n"},
        {"kt.Node.unscheduleUpdate(nil)", "invalid 'self' in function 'unscheduleUpdate'"},
        {"kt.Node.unscheduleUpdate(touch)", "error in function 'unscheduleUpdate'.\n     argument "
                                            "#1 is 'kt.Touch'; 'kt.Node' expected.\n"},
        {"kt.Node.getPosition(nil)", "invalid 'self' in function 'getPosition'"},
        {"kt.Node.getPosition(touch)",
         "error in function 'getPosition'.\n     argument #1 is 'kt.Touch'; 'kt.Node' expected.\n"},
        {"kt.Node.setContentSize(node, nil)", nullptr},
        {"kt.Node.setContentSize(node, true)", nullptr},
        {"kt.Node.setContentSize(node, nil, 1)", nullptr},
        {"kt.Node.setContentSize(node, 1, true)", nullptr},
        {"kt.Node.setContentSize(nil, {width = 1, height = 1})",
         "invalid 'self' in function 'setContentSize'"},
        {"kt.Node.setContentSize(touch, {width = 1, height = 1})",
         "error in function 'setContentSize'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.setAnchorPoint(node, nil)", nullptr},
        {"kt.Node.setAnchorPoint(node, true)", nullptr},
        {"kt.Node.setAnchorPoint(node, nil, 1)", nullptr},
        {"kt.Node.setAnchorPoint(node, 1, true)", nullptr},
        {"kt.Node.setAnchorPoint(nil, {x = 0, y = 0})",
         "invalid 'self' in function 'setAnchorPoint'"},
        {"kt.Node.setAnchorPoint(touch, {x = 0, y = 0})",
         "error in function 'setAnchorPoint'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.enumerateChildren(node, nil, fn)",
         "error in function 'enumerateChildren'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.Node.enumerateChildren(node, true, fn)", nullptr},
        {"kt.Node.enumerateChildren(node, 'x', nil)", nullptr},
        {"kt.Node.enumerateChildren(node, 'x', true)", nullptr},
        {"kt.Node.enumerateChildren(nil, 'x', fn)",
         "invalid 'self' in function 'enumerateChildren'"},
        {"kt.Node.enumerateChildren(touch, 'x', fn)",
         "error in function 'enumerateChildren'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.setAdditionalTransform(node, nil)",
         "kt.Node:setAdditionalTransform has wrong number of arguments: 1, was expecting 1 \n"},
        {"kt.Node.setAdditionalTransform(node, true)",
         "kt.Node:setAdditionalTransform has wrong number of arguments: 1, was expecting 1 \n"},
        {"kt.Node.setAdditionalTransform(nil, {a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0})",
         "invalid 'self' in function 'setAdditionalTransform'"},
        {"kt.Node.setAdditionalTransform(touch, {a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0})",
         "error in function 'setAdditionalTransform'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.setRotationQuat(node, nil)",
         "kt.Node:setRotationQuat has wrong number of arguments: 1, was expecting 1 \n"},
        {"kt.Node.setRotationQuat(node, true)",
         "kt.Node:setRotationQuat has wrong number of arguments: 1, was expecting 1 \n"},
        {"kt.Node.setRotationQuat(nil, {x = 0, y = 0, z = 0, w = 1})",
         "invalid 'self' in function 'setRotationQuat'"},
        {"kt.Node.setRotationQuat(touch, {x = 0, y = 0, z = 0, w = 1})",
         "error in function 'setRotationQuat'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.setPhysicsBody(node, nil)", nullptr},
        {"kt.Node.setPhysicsBody(node, true)",
         "invalid arguments in function 'lua_kite_Node_setPhysicsBody'"},
        {"kt.Node.setPhysicsBody(nil, nil)", "invalid 'self' in function 'setPhysicsBody'"},
        {"kt.Node.setPhysicsBody(touch, nil)", "error in function 'setPhysicsBody'.\n     argument "
                                               "#1 is 'kt.Touch'; 'kt.Node' expected.\n"},
        {"kt.Node.removeFromPhysicsWorld(nil)",
         "invalid 'self' in function 'removeFromPhysicsWorld'"},
        {"kt.Node.removeFromPhysicsWorld(touch)",
         "error in function 'removeFromPhysicsWorld'.\n     argument #1 is 'kt.Touch'; 'kt.Node' "
         "expected.\n"},
        {"kt.Node.getPhysicsBody(nil)", "invalid 'self' in function 'getPhysicsBody'"},
        {"kt.Node.getPhysicsBody(touch)", "error in function 'getPhysicsBody'.\n     argument #1 "
                                          "is 'kt.Touch'; 'kt.Node' expected.\n"},
        {"kt.Scene.getPhysicsWorld(nil)", "invalid 'self' in function 'getPhysicsWorld'"},
        {"kt.Scene.getPhysicsWorld(node)", "error in function 'getPhysicsWorld'.\n     argument #1 "
                                           "is 'kt.Node'; 'kt.Scene' expected.\n"},
        {"kt.Camera.unproject(camera, nil)",
         "invalid arguments in function 'lua_kite_Camera_unproject'"},
        {"kt.Camera.unproject(camera, true)",
         "invalid arguments in function 'lua_kite_Camera_unproject'"},
        {"kt.Camera.unproject(camera, nil, {x = 0, y = 0, z = 0}, {})", nullptr},
        {"kt.Camera.unproject(camera, {width = 1, height = 1}, true, {})", nullptr},
        {"kt.Camera.unproject(camera, {width = 1, height = 1}, {x = 0, y = 0, z = 0}, nil)",
         nullptr},
        {"kt.Camera.unproject(nil, {x = 0, y = 0, z = 0})",
         "invalid 'self' in function 'unproject'"},
        {"kt.Camera.unproject(node, {x = 0, y = 0, z = 0})",
         "error in function 'unproject'.\n     argument #1 is 'kt.Node'; 'kt.Camera' expected.\n"},
        {"kt.GLView.getAllTouches(nil)", "invalid 'self' in function 'getAllTouches'"},
        {"kt.GLView.getAllTouches(node)", "error in function 'getAllTouches'.\n     argument #1 is "
                                          "'kt.Node'; 'kt.GLView' expected.\n"},
        // The settings store takes nothing: any argument is a wrong count.
        {"kt.UserDefault:getInstance(nil)",
         "kt.UserDefault:getInstance has wrong number of arguments: 1, was expecting 0\n"},
        {"kt.UserDefault:getInstance(node)",
         "kt.UserDefault:getInstance has wrong number of arguments: 1, was expecting 0\n"},
        {"kt.EventListenerTouchOneByOne.registerScriptHandler(kt.EventListenerTouchOneByOne:create("
         "), nil, 40)",
         nullptr},
        {"kt.EventListenerTouchOneByOne.registerScriptHandler(kt.EventListenerTouchOneByOne:create("
         "), true, 40)",
         nullptr},
        {"kt.EventListenerTouchOneByOne.registerScriptHandler(kt.EventListenerTouchOneByOne:create("
         "), fn, nil)",
         nullptr},
        {"kt.EventListenerTouchOneByOne.registerScriptHandler(kt.EventListenerTouchOneByOne:create("
         "), fn, true)",
         nullptr},
        {"kt.EventListenerTouchOneByOne.registerScriptHandler(nil, fn, 40)",
         "invalid 'self' in function 'registerScriptHandler'"},
        {"kt.EventListenerTouchOneByOne.registerScriptHandler(node, fn, 40)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Node'; "
         "'kt.EventListenerTouchOneByOne' expected.\n"},
        {"kt.EventListenerTouchOneByOne.clone(nil)", "invalid 'self' in function 'clone'"},
        {"kt.EventListenerTouchOneByOne.clone(node)",
         "error in function 'clone'.\n     argument #1 is 'kt.Node'; "
         "'kt.EventListenerTouchOneByOne' expected.\n"},
        {"kt.EventListenerTouchAllAtOnce.registerScriptHandler(kt.EventListenerTouchAllAtOnce:"
         "create(), nil, 44)",
         nullptr},
        {"kt.EventListenerTouchAllAtOnce.registerScriptHandler(node, fn, 44)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Node'; "
         "'kt.EventListenerTouchAllAtOnce' expected.\n"},
        {"kt.EventListenerKeyboard.registerScriptHandler(kt.EventListenerKeyboard:create(), nil, "
         "39)",
         nullptr},
        {"kt.EventListenerKeyboard.registerScriptHandler(node, fn, 39)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Node'; "
         "'kt.EventListenerKeyboard' expected.\n"},
        {"kt.EventListenerMouse.registerScriptHandler(kt.EventListenerMouse:create(), nil, 48)",
         nullptr},
        {"kt.EventListenerMouse.registerScriptHandler(node, fn, 48)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Node'; "
         "'kt.EventListenerMouse' expected.\n"},
        {"kt.EventListenerCustom:create(nil, fn)",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.EventListenerCustom:create(true, fn)", nullptr},
        {"kt.EventListenerCustom:create('e', nil)", nullptr},
        {"kt.EventListenerCustom:create('e', true)", nullptr},
        {"kt.EventListenerAcceleration:create(nil)", nullptr},
        {"kt.EventListenerAcceleration:create(true)", nullptr},
        {"kt.Label:createWithTTF(nil, 'x', 12)",
         "error in function 'createWithTTF'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.Label:createWithTTF(true, 'x', 12)", nullptr},
        {"kt.Label:createWithTTF('x', nil, 12)",
         "error in function 'createWithTTF'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.Label:createWithTTF('x', true, 12)", nullptr},
        {"kt.Label:createWithTTF('x', 'x', nil)", nullptr},
        {"kt.Label:createWithTTF('x', 'x', true)", nullptr},
        {"kt.Label:createWithTTF(nil, 'x')",
         "error in function 'createWithTTF'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.Label:createWithTTF({fontFilePath = 'x', fontSize = 12}, nil)",
         "error in function 'createWithTTF'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.Label:createWithTTF({fontFilePath = 'x', fontSize = 12}, true)", nullptr},
        {"kt.Label:createWithTTF(true, 'x')", nullptr},
        {"kt.MotionStreak.setBlendFunc(streak, nil, 771)", nullptr},
        {"kt.MotionStreak.setBlendFunc(streak, true, 771)", nullptr},
        {"kt.MotionStreak.setBlendFunc(streak, 770, nil)", nullptr},
        {"kt.MotionStreak.setBlendFunc(streak, 770, true)", nullptr},
        {"kt.MotionStreak.setBlendFunc(nil, 770, 771)",
         "invalid 'self' in function 'setBlendFunc'"},
        {"kt.MotionStreak.setBlendFunc(touch, 770, 771)",
         "error in function 'setBlendFunc'.\n     argument #1 is 'kt.Touch'; 'kt.MotionStreak' "
         "expected.\n"},
        {"kt.ParticleSystem.setBlendFunc(particles, nil, 771)", nullptr},
        {"kt.ParticleSystem.setBlendFunc(particles, 770, true)", nullptr},
        {"kt.ParticleSystem.setBlendFunc(nil, 770, 771)",
         "invalid 'self' in function 'setBlendFunc'"},
        {"kt.ParticleSystem.setBlendFunc(touch, 770, 771)",
         "error in function 'setBlendFunc'.\n     argument #1 is 'kt.Touch'; 'kt.ParticleSystem' "
         "expected.\n"},
        {"kt.ParticleBatchNode.setBlendFunc(particleBatch, nil, 771)", nullptr},
        {"kt.ParticleBatchNode.setBlendFunc(particleBatch, 770, true)", nullptr},
        {"kt.ParticleBatchNode.setBlendFunc(nil, 770, 771)",
         "invalid 'self' in function 'setBlendFunc'"},
        {"kt.ParticleBatchNode.setBlendFunc(touch, 770, 771)",
         "error in function 'setBlendFunc'.\n     argument #1 is 'kt.Touch'; "
         "'kt.ParticleBatchNode' "
         "expected.\n"},
        {"manager:registerScriptHandler(nil, fn, 0)", nullptr},
        {"manager:registerScriptHandler(true, fn, 0)",
         "error in function 'registerScriptHandler'.\n     argument #2 is 'boolean'; 'kt.Ref' "
         "expected.\n"},
        {"manager:registerScriptHandler(node, nil, 0)",
         "error in function 'registerScriptHandler'.\n     argument #3 is 'nil'; '[not function]' "
         "expected.\n"},
        {"manager:registerScriptHandler(node, true, 0)",
         "error in function 'registerScriptHandler'.\n     argument #3 is 'boolean'; '[not "
         "function]' expected.\n"},
        {"manager:registerScriptHandler(node, fn, nil)",
         "error in function 'registerScriptHandler'.\n     argument #4 is 'nil'; 'number' "
         "expected.\n"},
        {"manager:registerScriptHandler(node, fn, true)",
         "error in function 'registerScriptHandler'.\n     argument #4 is 'boolean'; 'number' "
         "expected.\n"},
        {"ScriptHandlerMgr.registerScriptHandler(nil, node, fn, 0)",
         "invalid 'scriptHanlderMgr' in function "
         "'tolua_Kite_ScriptHandlerMgr_registerScriptHandler00'\n"},
        {"ScriptHandlerMgr.registerScriptHandler(node, node, fn, 0)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Node'; "
         "'ScriptHandlerMgr' expected.\n"},
        {"manager:unregisterScriptHandler(nil, 0)", nullptr},
        {"manager:unregisterScriptHandler(true, 0)",
         "error in function 'unregisterScriptHandler'.\n     argument #2 is 'boolean'; 'kt.Ref' "
         "expected.\n"},
        {"manager:unregisterScriptHandler(node, nil)",
         "error in function 'unregisterScriptHandler'.\n     argument #3 is 'nil'; 'number' "
         "expected.\n"},
        {"manager:unregisterScriptHandler(node, true)",
         "error in function 'unregisterScriptHandler'.\n     argument #3 is 'boolean'; 'number' "
         "expected.\n"},
        {"ScriptHandlerMgr.unregisterScriptHandler(nil, node, 0)",
         "invalid 'scriptHanlderMgr' in function "
         "'tolua_Kite_ScriptHandlerMgr_unregisterScriptHandler00'\n"},
        {"ScriptHandlerMgr.unregisterScriptHandler(node, node, 0)",
         "error in function 'unregisterScriptHandler'.\n     argument #1 is 'kt.Node'; "
         "'ScriptHandlerMgr' expected.\n"},
        {"manager:removeObjectAllHandlers(nil)", nullptr},
        {"manager:removeObjectAllHandlers(true)",
         "error in function 'removeObjectAllHandlers'.\n     argument #2 is 'boolean'; 'kt.Ref' "
         "expected.\n"},
        {"ScriptHandlerMgr.removeObjectAllHandlers(nil, node)",
         "invalid 'scriptHanlderMgr' in function "
         "'tolua_Kite_ScriptHandlerMgr_removeObjectAllHandlers00'\n"},
        {"ScriptHandlerMgr.removeObjectAllHandlers(node, node)",
         "error in function 'removeObjectAllHandlers'.\n     argument #1 is 'kt.Node'; "
         "'ScriptHandlerMgr' expected.\n"},
        {"tolua.cast(node, nil)", nullptr},
        {"tolua.cast(nil, 'kt.Node')", nullptr},
        {"tolua.cast(true, 'kt.Node')", nullptr},
        {"tolua.cast(node, 'kt.NoSuchClass')", nullptr},
        {"tolua.cast(node, 'NoSuchClass')", nullptr},
        {"tolua.cast(node, 'KTNoSuchClass')", nullptr},
        // The class bridge answers bad calls with false and a code, never an error.
        {"LuaObjcBridge.callStaticMethod()", nullptr},
        {"LuaObjcBridge.callStaticMethod(nil, nil, nil)", nullptr},
        {"LuaObjcBridge.callStaticMethod(node, 'm', nil)", nullptr},
        {"LuaObjcBridge.callStaticMethod('AppController', touch, {})", nullptr},
        {"LuaObjcBridge.callStaticMethod('AppController', 'showAd', {fn, node, touch})", nullptr},
        {"kt.GridAction.reverse(nil)", "invalid 'self' in function 'reverse'"},
        {"kt.GridAction.reverse(touch)",
         "error in function 'reverse'.\n     argument #1 is 'kt.Touch'; 'kt.GridAction' "
         "expected.\n"},
        {"kt.utils:captureScreen(nil, 'x')", nullptr},
        {"kt.utils:captureScreen(node, 'x')", nullptr},
        {"kt.utils:findChildren(nil, 'x')", nullptr},
        {"kt.utils:findChildren(touch, 'x')", nullptr},
        {"kt.utils:findChildren(node, nil)",
         "error in function 'findChildren'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.utils:captureScreen(fn, nil)",
         "error in function 'captureScreen'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.utils:findChildren(node, true)", nullptr},
        {"kt.Console.wait(console, nil)", nullptr},
        {"kt.Console.wait(console, true)", nullptr},
        {"kt.Console.wait(nil, 0)", "invalid 'self' in function 'wait'"},
        {"kt.Console.wait(touch, 0)",
         "error in function 'wait'.\n     argument #1 is 'kt.Touch'; 'kt.Console' expected.\n"},
        {"kt.Console.send(console, nil, 'x')", nullptr},
        {"kt.Console.send(console, 1, nil)",
         "error in function 'send'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.Console.send(console, true, 'x')", nullptr},
        {"kt.Console.send(nil, 1, 'x')", "invalid 'self' in function 'send'"},
        {"kt.Console.send(touch, 1, 'x')",
         "error in function 'send'.\n     argument #1 is 'kt.Touch'; 'kt.Console' expected.\n"},
        {"kt.Console.addCommand(console, nil, fn)", nullptr},
        {"kt.Console.addCommand(console, {name = 'n'}, nil)", nullptr},
        {"kt.Console.addCommand(console, true, fn)", nullptr},
        {"kt.Console.addCommand(nil, {}, fn)", "invalid 'self' in function 'addCommand'"},
        {"kt.Console.addCommand(touch, {}, fn)",
         "error in function 'addCommand'.\n     argument #1 is 'kt.Touch'; 'kt.Console' "
         "expected.\n"},
        // A GID or a coordinate that does not convert gives no results.
        {"kt.TMXTiledMap.getPropertiesForGID(tiledMap, nil)", nullptr},
        {"kt.TMXTiledMap.getPropertiesForGID(tiledMap, true)", nullptr},
        {"kt.TMXTiledMap.getPropertiesForGID(nil, 1)",
         "invalid 'self' in function 'getPropertiesForGID'"},
        {"kt.TMXTiledMap.getPropertiesForGID(touch, 1)",
         "error in function 'getPropertiesForGID'.\n     argument #1 is 'kt.Touch'; "
         "'kt.TMXTiledMap' expected.\n"},
        {"kt.TMXLayer.getTileGIDAt(tileLayer, nil)", nullptr},
        {"kt.TMXLayer.getTileGIDAt(tileLayer, true)", nullptr},
        {"kt.TMXLayer.getTileGIDAt(tileLayer, {x = 0, y = 0}, nil)", nullptr},
        {"kt.TMXLayer.getTileGIDAt(tileLayer, {x = 0, y = 0}, true)", nullptr},
        {"kt.TMXLayer.getTileGIDAt(nil, {x = 0, y = 0})",
         "invalid 'self' in function 'getTileGIDAt'"},
        {"kt.TMXLayer.getTileGIDAt(touch, {x = 0, y = 0})",
         "error in function 'getTileGIDAt'.\n     argument #1 is 'kt.Touch'; 'kt.TMXLayer' "
         "expected.\n"},
        {"kt.TMXLayer.setTiles(tileLayer, nil)",
         "invalid arguments in function 'lua_kite_TMXLayer_setTiles'"},
        {"kt.TMXLayer.setTiles(tileLayer, true)",
         "invalid arguments in function 'lua_kite_TMXLayer_setTiles'"},
        {"kt.TMXLayer.setTiles(nil, {1})", "invalid 'self' in function 'setTiles'"},
        {"kt.TMXLayer.setTiles(touch, {1})",
         "error in function 'setTiles'.\n     argument #1 is 'kt.Touch'; 'kt.TMXLayer' "
         "expected.\n"},
        {"ktexp.TMXLayer.getTileGIDAt(fastLayer, nil)", nullptr},
        {"ktexp.TMXLayer.getTileGIDAt(fastLayer, true)", nullptr},
        {"ktexp.TMXLayer.getTileGIDAt(fastLayer, {x = 0, y = 0}, nil)", nullptr},
        {"ktexp.TMXLayer.getTileGIDAt(fastLayer, {x = 0, y = 0}, true)", nullptr},
        {"ktexp.TMXLayer.getTileGIDAt(nil, {x = 0, y = 0})",
         "invalid 'self' in function 'getTileGIDAt'"},
        {"ktexp.TMXLayer.getTileGIDAt(touch, {x = 0, y = 0})",
         "error in function 'getTileGIDAt'.\n     argument #1 is 'kt.Touch'; 'ktexp.TMXLayer' "
         "expected.\n"},
        {"kt.FileUtils.getStringFromFile(fu, nil)",
         "error in function 'getStringFromFile'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.FileUtils.getStringFromFile(fu, true)",
         "kt.FileUtils:getStringFromFile has wrong number of arguments: 1, was expecting 1\n"},
        {"kt.FileUtils.getStringFromFile(nil, 'x')",
         "invalid 'self' in function 'getStringFromFile'"},
        {"kt.FileUtils.getStringFromFile(touch, 'x')",
         "error in function 'getStringFromFile'.\n     argument #1 is 'kt.Touch'; 'kt.FileUtils' "
         "expected.\n"},
        {"kt.GLProgram:create(nil, 'x')",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.GLProgram:create('x', nil)",
         "error in function 'create'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.GLProgram:create(true, 'x')", nullptr},
        {"kt.GLProgram.getProgram(nil)", "invalid 'self' in function 'getProgram'"},
        {"kt.GLProgram.getProgram(touch)",
         "error in function 'getProgram'.\n     argument #1 is 'kt.Touch'; 'kt.GLProgram' "
         "expected.\n"},
        {"kt.GLProgram.setUniformLocationF32(program, nil, 1)", nullptr},
        {"kt.GLProgram.setUniformLocationF32(program, 1, true)", nullptr},
        {"kt.GLProgram.setUniformLocationF32(nil, 1, 1)",
         "invalid 'self' in function 'setUniformLocationF32'"},
        {"kt.GLProgram.getUniform(program, nil)",
         "error in function 'getUniform'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.GLProgram.getUniform(program, true)", nullptr},
        {"kt.GLProgram.getUniform(nil, 'x')", "invalid 'self' in function 'getUniform'"},
        {"kt.GLProgram.getVertexAttrib(program, nil)",
         "error in function 'getVertexAttrib'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.GLProgram.getVertexAttrib(touch, 'x')",
         "error in function 'getVertexAttrib'.\n     argument #1 is 'kt.Touch'; 'kt.GLProgram' "
         "expected.\n"},
        {"kt.GLProgram.setUniformLocationWithMatrix4fv(program, nil, {}, 1)",
         "Parse params error in the lua_kite_GLProgram_setUniformLocationWithMatrix4fv"},
        {"kt.GLProgram.setUniformLocationWithMatrix4fv(program, 1, nil, 1)",
         "Parse params error in the lua_kite_GLProgram_setUniformLocationWithMatrix4fv"},
        {"kt.GLProgram.setUniformLocationWith2iv(program, 1, {}, true)",
         "Parse params error in the lua_kite_GLProgram_setUniformLocationWith2iv"},
        {"kt.GLProgram.setUniformLocationWith4iv(nil, 1, {}, 1)",
         "invalid 'self' in function 'setUniformLocationWith4iv'"},
        {"kt.GLProgramState.setVertexAttribPointer(state, nil, 4, 5126, false, 0, 0)",
         "error in function 'setVertexAttribPointer'.\n     argument #2 is 'nil'; 'string' "
         "expected.\n"},
        {"kt.GLProgramState.setVertexAttribPointer(state, 'a_color', nil, 5126, false, 0, 0)",
         nullptr},
        {"kt.GLProgramState.setVertexAttribPointer(state, 'a_color', 4, 5126, false, 0, nil, 1)",
         nullptr},
        {"kt.GLProgramState.setVertexAttribPointer(nil, 'a_color', 4, 5126, false, 0, 0)",
         "invalid 'self' in function 'setVertexAttribPointer'"},
        {"kt.Texture2D.setTexParameters(texture, nil, 9728, 33071, 33071)", nullptr},
        {"kt.Texture2D.setTexParameters(nil, 9728, 9728, 33071, 33071)",
         "invalid 'self' in function 'setTexParameters'"},
        {"kt.TextureCache.addImageAsync(cache, nil, fn)",
         "error in function 'addImageAsync'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.TextureCache.addImageAsync(cache, 'x.png', nil)", nullptr},
        {"kt.TextureCache.addImageAsync(nil, 'x.png', fn)",
         "invalid 'self' in function 'addImageAsync'"},
        {"kt.SpriteBatchNode.getDescendants(nil)", "invalid 'self' in function 'getDescendants'"},
        {"kt.GLNode.create(nil)",
         "error in function 'create'.\n     argument #1 is 'nil'; 'kt.GLNode' expected.\n"},
        {"kt.GLNode.setShaderProgram(glnode, touch)",
         "error in function 'setShaderProgram'.\n     argument #2 is 'kt.Touch'; 'kt.GLProgram' "
         "expected.\n"},
        {"kt.GLNode.setShaderProgram(nil, nil)", "invalid 'self' in function 'setShaderProgram'"},
        {"kt.GLNode.registerScriptDrawHandler(glnode, nil)",
         "error in function 'registerScriptDrawHandler'.\n     argument #2 is 'nil'; '[not "
         "function]' expected.\n"},
        {"kt.GLNode.registerScriptDrawHandler(touch, fn)",
         "error in function 'registerScriptDrawHandler'.\n     argument #1 is 'kt.Touch'; "
         "'kt.GLNode' expected.\n"},
        {"kt.GLNode.unregisterScriptDrawHandler(nil)",
         "invalid 'self' in function 'unregisterScriptDrawHandler'"},
        {"kt.DrawPrimitives.drawLine(nil, {x = 1, y = 1})",
         "error in function 'drawLine'.\n     argument #1 is 'nil'; 'table' expected.\n"},
        {"kt.DrawPrimitives.drawSolidPoly({{x = 1, y = 1}}, 1, nil)",
         "error in function 'drawSolidPoly'.\n     argument #3 is 'nil'; 'table' expected.\n"},
        {"KTPoint.new(nil, 1, 2)",
         "error in function 'new'.\n     argument #1 is 'nil'; 'KTPoint' expected.\n"},
        {"kmGLTranslatef(nil, 1, 1)",
         "error in function 'kmGLTranslatef'.\n     argument #1 is 'nil'; 'number' expected.\n"},
        {"kmGLLoadMatrix(nil)",
         "error in function 'kmGLLoadMatrix'.\n     argument #1 is 'nil'; 'table' expected.\n"},
        {"KTArray.count(nil)", "invalid 'self' in function 'count'"},
        {"KTArray.count(touch)",
         "error in function 'count'.\n     argument #1 is 'kt.Touch'; 'KTArray' expected.\n"},
        {"KTArray.addObject(KTArray:create(), 1)",
         "error in function 'addObject'.\n     argument #2 is 'number'; 'kt.Ref' expected.\n"},
        {"KTArray.create(nil)",
         "error in function 'create'.\n     argument #1 is 'nil'; 'KTArray' expected.\n"},
        {"KTString.length(nil)", "invalid 'self' in function 'length'"},
        {"KTArray:createWithContentsOfFile(nil)", "error in function 'createWithContentsOfFile'.\n "
                                                  "    argument #2 is 'nil'; 'string' expected.\n"},
        {"KTString:create(nil)",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"KTString:createWithData(nil, 1)",
         "error in function 'createWithData'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"KTString:createWithContentsOfFile(nil)",
         "error in function 'createWithContentsOfFile'.\n     argument #2 is 'nil'; 'string' "
         "expected.\n"},
        {"KTString.compare(KTString:create('a'), nil)",
         "error in function 'compare'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"KTString.compare(KTString:create('a'), {})",
         "error in function 'compare'.\n     argument #2 is 'table'; 'string' expected.\n"},
        {"gl.bufferData(34962, 1, nil, 35044)",
         "error in function 'glBufferData'.\n     argument #3 is 'nil'; 'table' expected.\n"},
        {"gl._bindAttribLocation(1, 0, nil)",
         "error in function 'glBindAttribLocation'.\n     argument #3 is 'nil'; 'string' "
         "expected.\n"},
        {"gl.vertexAttribPointer(0, 2, 5126, nil, 0, 0)",
         "error in function 'glVertexAttribPointer'.\n     argument #4 is 'nil'; 'boolean' "
         "expected.\n"},
        {"gl.drawElements(4, 3, 5123, 3, nil)",
         "error in function 'glDrawElements'.\n     argument #5 is 'nil'; 'table' expected.\n"},
        {"gl._deleteTexture(touch)",
         "error in function 'glDeleteTextures'.\n     argument #1 is 'kt.Touch'; 'number' "
         "expected.\n"},
        {"gl.uniform4fv(0, 1, 4, touch)",
         "error in function 'glUniform4fv'.\n     argument #4 is 'kt.Touch'; 'table' "
         "expected.\n"},
        {"kt.SpriteBatchNode.getDescendants(touch)",
         "error in function 'getDescendants'.\n     argument #1 is 'kt.Touch'; "
         "'kt.SpriteBatchNode' expected.\n"},
    };
    // The rows run against the objects made above, in the state earlier rows left them in, for
    // example with handlers registered and cleared again.
    expectRefused(calls);
    // Matches the retain calls of the first chunk one for one. An object added there needs its
    // release here as well.
    run("node:release() touch:release() camera:release() streak:release() particles:release() "
        "particleBatch:release() tiledMap:release() tileLayer:release() fastLayer:release() "
        "state:release() texture:release() cache:release() batch:release() glnode:release()");
}

// The hand-written methods of the UI module, checked the same way.
TEST_F(ManualBadCallTest, EveryHandWrittenUiMethodRefusesBadArgumentsOrTakesNil)
{
    // Comes before the chunk below, which already creates objects of the ktui classes.
    register_ui_module(L);
    // Every object is retained once, because the rows use it long after the call that made it.
    // There is one object for each class under test, plus the touch as a self that fits none of
    // them.
    run(R"(
        widget = ktui.Widget:create() widget:retain()
        parameter = ktui.LayoutParameter:create() parameter:retain()
        box = ktui.CheckBox:create() box:retain()
        slider = ktui.Slider:create() slider:retain()
        field = ktui.TextField:create() field:retain()
        focus = kt.EventListenerFocus:create() focus:retain()
        touch = kt.Touch:new() touch:retain()
        editBox = ktui.EditBox:new() editBox:retain()
        fn = function() end
    )");
    // The wrong self is not always the touch: a plain widget goes to the check box and the edit
    // box, and a check box to the slider, so being some kind of widget is not enough. The message
    // names the type actually given. A string margin passes because Lua strings can be indexed
    // through their metatable, and a missing field simply reads as nil. In
    // kt.EventListenerFocus.create(nil) the nil takes the place of the class table and is no
    // argument; create(nil, true) therefore counts 1 where 0 is expected.
    const std::vector<test::BadCall> calls = {
        {"ktui.Widget.addTouchEventListener(widget, nil)", nullptr},
        {"ktui.Widget.addTouchEventListener(widget, true)", nullptr},
        {"ktui.Widget.addTouchEventListener(nil, fn)",
         "invalid 'self' in function 'addTouchEventListener'"},
        {"ktui.Widget.addTouchEventListener(touch, fn)",
         "error in function 'addTouchEventListener'.\n     argument #1 is 'kt.Touch'; "
         "'ktui.Widget' expected.\n"},
        {"ktui.Widget.addClickEventListener(widget, nil)", nullptr},
        {"ktui.Widget.addClickEventListener(widget, true)", nullptr},
        {"ktui.Widget.addClickEventListener(nil, fn)",
         "invalid 'self' in function 'addClickEventListener'"},
        {"ktui.Widget.addClickEventListener(touch, fn)",
         "error in function 'addClickEventListener'.\n     argument #1 is 'kt.Touch'; "
         "'ktui.Widget' expected.\n"},
        {"ktui.CheckBox.addEventListener(box, nil)", nullptr},
        {"ktui.CheckBox.addEventListener(box, true)", nullptr},
        {"ktui.CheckBox.addEventListener(nil, fn)",
         "invalid 'self' in function 'addEventListener'"},
        {"ktui.CheckBox.addEventListener(widget, fn)",
         "error in function 'addEventListener'.\n     argument #1 is 'ktui.Widget'; "
         "'ktui.CheckBox' expected.\n"},
        {"ktui.Slider.addEventListener(slider, nil)", nullptr},
        {"ktui.Slider.addEventListener(nil, fn)", "invalid 'self' in function 'addEventListener'"},
        {"ktui.Slider.addEventListener(box, fn)",
         "error in function 'addEventListener'.\n     argument #1 is 'ktui.CheckBox'; "
         "'ktui.Slider' expected.\n"},
        {"ktui.TextField.addEventListener(field, true)", nullptr},
        {"ktui.TextField.addEventListener(nil, fn)",
         "invalid 'self' in function 'addEventListener'"},
        {"ktui.TextField.addEventListener(touch, fn)",
         "error in function 'addEventListener'.\n     argument #1 is 'kt.Touch'; "
         "'ktui.TextField' expected.\n"},
        // A margin that cannot be indexed raises Lua's own error; a string indexes as zeros.
        {"ktui.LayoutParameter.setMargin(parameter, nil)", "attempt to index a nil value"},
        {"ktui.LayoutParameter.setMargin(parameter, true)", "attempt to index a boolean value"},
        {"ktui.LayoutParameter.setMargin(parameter, 'x')", nullptr},
        {"ktui.LayoutParameter.setMargin(nil, {})", "invalid 'self' in function 'setMargin'"},
        {"ktui.LayoutParameter.setMargin(touch, {})",
         "error in function 'setMargin'.\n     argument #1 is 'kt.Touch'; "
         "'ktui.LayoutParameter' expected.\n"},
        {"ktui.LayoutParameter.getMargin(nil)", "invalid 'self' in function 'getMargin'"},
        {"ktui.LayoutParameter.getMargin(touch)",
         "error in function 'getMargin'.\n     argument #1 is 'kt.Touch'; "
         "'ktui.LayoutParameter' expected.\n"},
        {"ktui.EditBox.registerScriptEditBoxHandler(editBox, nil)", nullptr},
        {"ktui.EditBox.registerScriptEditBoxHandler(editBox, true)", nullptr},
        {"ktui.EditBox.registerScriptEditBoxHandler(nil, fn)",
         "invalid 'self' in function 'registerScriptEditBoxHandler'"},
        {"ktui.EditBox.registerScriptEditBoxHandler(touch, fn)",
         "error in function 'registerScriptEditBoxHandler'.\n     argument #1 is 'kt.Touch'; "
         "'ktui.EditBox' expected.\n"},
        {"ktui.EditBox.unregisterScriptEditBoxHandler(nil)",
         "invalid 'self' in function 'unregisterScriptEditBoxHandler'"},
        {"ktui.EditBox.unregisterScriptEditBoxHandler(widget)",
         "error in function 'unregisterScriptEditBoxHandler'.\n     argument #1 is 'ktui.Widget'; "
         "'ktui.EditBox' expected.\n"},
        {"kt.EventListenerFocus.registerScriptHandler(focus, nil)", nullptr},
        {"kt.EventListenerFocus.registerScriptHandler(focus, true)", nullptr},
        {"kt.EventListenerFocus.registerScriptHandler(nil, fn)",
         "invalid 'self' in function 'registerScriptHandler'"},
        {"kt.EventListenerFocus.registerScriptHandler(touch, fn)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'kt.Touch'; "
         "'kt.EventListenerFocus' expected.\n"},
        {"kt.EventListenerFocus.clone(nil)", "invalid 'self' in function 'clone'"},
        {"kt.EventListenerFocus.clone(touch)",
         "error in function 'clone'.\n     argument #1 is 'kt.Touch'; 'kt.EventListenerFocus' "
         "expected.\n"},
        {"kt.EventListenerFocus.create(nil)", nullptr},
        {"kt.EventListenerFocus.create(nil, true)",
         "kt.EventListenerFocus:create has wrong number of arguments: 1, was expecting 0\n"},
    };
    expectRefused(calls);
    // The eight objects retained above are let go; fn is a plain Lua function and needs nothing.
    run("widget:release() parameter:release() box:release() slider:release() field:release() "
        "focus:release() touch:release() editBox:release()");
}

// The string arguments of the socket, the HTTP request and the scene-builder reader: nil, which
// used to reach the engine as a null text, raises an error naming the method. A nil body sends
// none.
TEST_F(ManualBadCallTest, NetworkAndSceneBuilderStringArgumentsRefuseNil)
{
    // Both modules must be in place before the chunk runs: the socket and the request come from
    // the first, the proxy and its reader from the second.
    register_network_module(L);
    register_scenebuilder_module(L);
    // The socket is aimed at the local machine, so the test depends on no outside server. The
    // reader is made by the proxy and the animations come from the reader. The animations are not
    // retained here, so the reader has to stay until the last row that uses them. The socket is
    // not retained either and is closed at the end instead.
    run(R"(
        socket = kt.WebSocket:create('ws://127.0.0.1:1/')
        request = kt.XMLHttpRequest:new() request:retain()
        proxy = kt.SBProxy:create() proxy:retain()
        reader = proxy:createSBReader() reader:retain()
        animations = reader:getActionManager()
        fn = function() end
    )");
    // These are colon calls on valid objects, so a nil first argument is reported as #2 and a nil
    // second one as #3. One argument is bad at a time and the others are well formed:
    // createByProtocolArray gets a real KTArray next to its nil address, so the address alone can
    // cause the error. The request is never given a good address, since both open rows are
    // refused; send(nil) runs on it in that state and must not raise.
    const std::vector<test::BadCall> calls = {
        {"kt.WebSocket:create(nil)",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.WebSocket:createByAProtocol(nil, 'chat')",
         "error in function 'createByAProtocol'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.WebSocket:createByAProtocol('ws://127.0.0.1:1/', nil)",
         "error in function 'createByAProtocol'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.WebSocket:createByProtocolArray(nil, KTArray:create())",
         "error in function 'createByProtocolArray'.\n     argument #2 is 'nil'; 'string' "
         "expected.\n"},
        {"socket:sendString(nil)",
         "error in function 'sendString'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"request:open(nil, 'http://127.0.0.1:1/')",
         "error in function 'open'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"request:open('GET', nil)",
         "error in function 'open'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"request:setRequestHeader(nil, 'v')",
         "error in function 'setRequestHeader'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"request:setRequestHeader('f', nil)",
         "error in function 'setRequestHeader'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"request:getResponseHeader(nil)",
         "error in function 'getResponseHeader'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"request:send(nil)", nullptr, "", true},
        {"reader:load(nil)",
         "error in function 'load'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"proxy:readSBFromFile(nil, reader)",
         "error in function 'readSBFromFile'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"animations:setCallFuncForLuaCallbackNamed(kt.CallFunc:create(fn), nil)",
         "error in function 'setCallFuncForLuaCallbackNamed'.\n     argument #3 is 'nil'; 'string' "
         "expected.\n"},
    };
    expectRefused(calls);
    // The reader is released before the proxy that made it. The socket is closed rather than
    // released because the chunk took no reference to it.
    run("socket:close() request:release() reader:release() proxy:release()");
}

// The point-array methods of the vector node: bad values in any position draw nothing and raise
// nothing; only the object they are called on is checked.
TEST_F(ManualBadCallTest, VectorNodePointArrayMethodsTakeAnyValuesAndCheckTheirNode)
{
    // Takes no Lua state, unlike the module functions of the other tests, and comes before the
    // chunk that creates a kt.NVGDrawNode.
    registerExtraLuaModules();
    // The points and the colour are valid, so that in each row only the one value swapped in below
    // is bad. The count of 2 used with them matches the two points.
    run(R"(
        vector = kt.NVGDrawNode:create() vector:retain()
        touch = kt.Touch:new() touch:retain()
        points = {{x = 0, y = 0}, {x = 1, y = 1}}
        colour = {r = 1, g = 1, b = 1, a = 1}
    )");
    // The arguments are Lua source texts, not values: "points" and "colour" name globals of the
    // chunk and "2" is a number literal. They give a well-formed call, from which the loops derive
    // the bad ones. A new method needs only a line here to get its full set of rows.
    const struct
    {
        // Held as a std::string because the expected messages are put together from it with +.
        std::string name;
        // Without self, which callOf adds in front.
        std::vector<std::string> arguments;
    } methods[] = {
        {"drawPoints", {"points", "2", "colour"}},
        {"drawPolygon", {"points", "2", "true", "colour"}},
        {"drawSolidPolygon", {"points", "2", "colour"}},
        {"setPoints", {"points", "2"}},
    };
    // Each call and the error it raises; an empty text where it raises none.
    std::vector<std::pair<std::string, std::string>> rows;
    // Builds the call text with self first: "vector", "setPoints" and {"points", "nil"} give
    // kt.NVGDrawNode.setPoints(vector, points, nil).
    const auto callOf = [](const std::string& self, const std::string& name,
                           const std::vector<std::string>& arguments) {
        std::string call = "kt.NVGDrawNode." + name + "(" + self;
        // Each argument brings its own comma, so a call without arguments would still be well
        // formed.
        for (const std::string& argument : arguments)
            call += ", " + argument;
        return call + ")";
    };
    // A method with n arguments gives 3n rows for bad values and 2 for a bad self. For setPoints
    // with its two arguments that makes 8, for drawPolygon with four it makes 14.
    for (const auto& method : methods)
    {
        // One position is changed at a time, so a failing row points at a single argument. For
        // setPoints the first three rows replace the points and the next three the count.
        for (std::size_t i = 0; i < method.arguments.size(); ++i)
            for (const char* bad : {"nil", "true", "'x'"})
            {
                // A fresh copy for each row; changing the table's own list would carry one bad
                // value over into the next row.
                std::vector<std::string> arguments = method.arguments;
                arguments[i] = bad;
                // The empty text stands for no error and becomes a null pointer further down.
                rows.push_back({callOf("vector", method.name, arguments), ""});
            }
        // The arguments are the valid ones here, so the error can only come from self.
        rows.push_back({callOf("nil", method.name, method.arguments),
                        "invalid 'self' in function '" + method.name + "'"});
        rows.push_back({callOf("touch", method.name, method.arguments),
                        "error in function '" + method.name
                            + "'.\n     argument #1 is 'kt.Touch'; 'kt.NVGDrawNode' expected.\n"});
    }
    // Built only after rows is complete. The calls point into its strings, and a push_back that
    // made the vector grow would move them, which invalidates the pointers of short strings stored
    // in place.
    std::vector<test::BadCall> calls;
    // The binding is a reference on purpose: with a copy, c_str would point into a string that
    // dies at the end of each pass.
    for (const auto& [call, error] : rows)
        calls.push_back({call.c_str(), error.empty() ? nullptr : error.c_str()});
    expectRefused(calls);
    // The points and the colour are plain tables, so only the two engine objects are released.
    run("vector:release() touch:release()");
}

// The hand-written physics methods: a value that does not convert in any position makes the call
// return nothing, a handler that is not a function runs the query without calling anything (or
// clears the listener's callback), and an instance method checks its object first.
TEST_F(ManualBadCallTest, PhysicsPointListAndQueryMethodsRefuseBadArgumentsQuietly)
{
    // The scene is retained because the world is taken from it and is not retained on its own. The
    // shapes sit in one table so that a loop can retain and later release them, and their keys are
    // the names the method table below refers to, such as shapes.edgeBox. The triangle is used
    // both to make shapes here and as the valid point list in the rows.
    run(R"(
        physicsScene = kt.Scene:createWithPhysics() physicsScene:retain()
        world = physicsScene:getPhysicsWorld()
        touch = kt.Touch:new() touch:retain()
        triangle = {{x = 0, y = 0}, {x = 10, y = 0}, {x = 10, y = 10}}
        shapes = {
            box = kt.PhysicsShapeBox:create({width = 4, height = 4}),
            edgeBox = kt.PhysicsShapeEdgeBox:create({width = 4, height = 4}),
            polygon = kt.PhysicsShapePolygon:create(triangle),
            edgePolygon = kt.PhysicsShapeEdgePolygon:create(triangle),
            edgeChain = kt.PhysicsShapeEdgeChain:create(triangle),
        }
        for _, shape in pairs(shapes) do shape:retain() end
        handler = function() return true end
        body = kt.PhysicsBody:create() body:retain()
        listener = kt.EventListenerPhysicsContact:create() listener:retain()
    )");
    // Static and instance methods share one table, told apart by self. As before, the arguments
    // are Lua source texts that make a well-formed call, and each of them is replaced in turn by
    // the loops below.
    const struct
    {
        // Used three ways: as the prefix of the call, as the expected type in the message for a
        // wrong self and, for a static method, as the self that is passed.
        const char* luaType;
        // The object an instance method is called on; null for a static method.
        const char* self;
        // Goes into both the call and the expected message as it stands, so it must be spelled
        // exactly as the binding registers it, getPolyonCenter included.
        std::string name;
        // Empty for a method that takes nothing, such as getPoints; it then gets no rows for bad
        // values.
        std::vector<std::string> arguments;
    } methods[] = {
        {"kt.PhysicsBody",
         nullptr,
         "createPolygon",
         {"triangle", "{density = 1}", "{x = 0, y = 0}"}},
        {"kt.PhysicsBody", nullptr, "createEdgeChain", {"triangle", "{density = 1}", "2"}},
        {"kt.PhysicsBody", nullptr, "createEdgePolygon", {"triangle", "{density = 1}", "2"}},
        {"kt.PhysicsShape", nullptr, "recenterPoints", {"triangle", "{x = 1, y = 1}"}},
        {"kt.PhysicsShape", nullptr, "getPolyonCenter", {"triangle"}},
        {"kt.PhysicsShapePolygon",
         nullptr,
         "create",
         {"triangle", "{density = 1}", "{x = 0, y = 0}"}},
        {"kt.PhysicsShapePolygon", nullptr, "calculateArea", {"triangle"}},
        {"kt.PhysicsShapePolygon", nullptr, "calculateMoment", {"1", "triangle"}},
        {"kt.PhysicsShapeEdgePolygon", nullptr, "create", {"triangle", "{density = 1}", "2"}},
        {"kt.PhysicsShapeEdgeChain", nullptr, "create", {"triangle", "{density = 1}", "2"}},
        {"kt.PhysicsShapeBox", "shapes.box", "getPoints", {}},
        {"kt.PhysicsShapeEdgeBox", "shapes.edgeBox", "getPoints", {}},
        {"kt.PhysicsShapePolygon", "shapes.polygon", "getPoints", {}},
        {"kt.PhysicsShapeEdgePolygon", "shapes.edgePolygon", "getPoints", {}},
        {"kt.PhysicsShapeEdgeChain", "shapes.edgeChain", "getPoints", {}},
        {"kt.PhysicsWorld", "world", "getScene", {}},
        {"kt.PhysicsWorld", "world", "queryPoint", {"handler", "{x = 0, y = 0}"}},
        {"kt.PhysicsWorld",
         "world",
         "queryRect",
         {"handler", "{x = 0, y = 0, width = 1, height = 1}"}},
        {"kt.PhysicsWorld", "world", "rayCast", {"handler", "{x = 0, y = 0}", "{x = 1, y = 1}"}},
        {"kt.PhysicsBody", "body", "getJoints", {}},
        {"kt.EventListenerPhysicsContact", "listener", "registerScriptHandler", {"handler", "53"}},
    };
    // Keeps the texts of the calls and errors for the whole test, since the rows built from it
    // later only point at them. An empty error text means that none is raised.
    std::vector<std::pair<std::string, std::string>> rows;
    // Like the helper of the vector-node test but with the class as a parameter:
    // "kt.PhysicsWorld", "world", "queryPoint" and its two arguments give
    // kt.PhysicsWorld.queryPoint(world, handler, {x = 0, y = 0}).
    const auto callOf = [](const std::string& luaType, const std::string& self,
                           const std::string& name, const std::vector<std::string>& arguments) {
        std::string call = luaType + "." + name + "(" + self;
        for (const std::string& argument : arguments)
            call += ", " + argument;
        return call + ")";
    };
    // For queryPoint, an instance method with two arguments, a pass adds 1 row of valid values, 6
    // of bad ones and 2 for self, 9 in total. For getPolyonCenter, a static method with one
    // argument, it adds 1 + 3 = 4.
    for (const auto& method : methods)
    {
        // A static method gets its class table as self, just as a colon call would pass it:
        // kt.PhysicsShape.getPolyonCenter(kt.PhysicsShape, triangle).
        const std::string self = method.self != nullptr ? method.self : method.luaType;
        // The unchanged call comes first and must raise nothing. This shows that the valid values
        // are accepted without an error, so that an error in a later row is due to the one value
        // swapped in.
        rows.push_back({callOf(method.luaType, self, method.name, method.arguments), ""});
        // The length of the list decides how many rows follow; with an empty list the loop does
        // not run at all.
        for (std::size_t i = 0; i < method.arguments.size(); ++i)
            for (const char* bad : {"nil", "true", "'x'"})
            {
                // Copied for each row so that the other positions keep their valid values.
                std::vector<std::string> arguments = method.arguments;
                arguments[i] = bad;
                // No error is expected even for a missing handler or point list, which is what
                // sets these methods apart from those that name the argument they refuse.
                rows.push_back({callOf(method.luaType, self, method.name, arguments), ""});
            }
        // A static method has no object to check, so the two rows about self would expect errors
        // that do not belong to it.
        if (method.self == nullptr)
            continue;
        rows.push_back({callOf(method.luaType, "nil", method.name, method.arguments),
                        "invalid 'self' in function '" + method.name + "'"});
        // The touch fits none of the classes listed with a self, so one global serves them all.
        rows.push_back({callOf(method.luaType, "touch", method.name, method.arguments),
                        "error in function '" + method.name
                            + "'.\n     argument #1 is 'kt.Touch'; '" + method.luaType
                            + "' expected.\n"});
    }
    // As in the vector-node test, the pointers are taken only once rows has stopped growing.
    std::vector<test::BadCall> calls;
    // Bound by reference so that the pointers lead into rows and not into a copy made for one
    // pass.
    for (const auto& [call, error] : rows)
        calls.push_back({call.c_str(), error.empty() ? nullptr : error.c_str()});
    expectRefused(calls);
    // The shapes are released in the same kind of loop that retained them. The world is not
    // listed, as the chunk took no reference to it, and the scene it came from is released here.
    run("for _, shape in pairs(shapes) do shape:release() end physicsScene:release() "
        "touch:release() "
        "body:release() listener:release()");
}

// A script keeps nodes after the engine frees them: one removed from its parent, one made and
// never added. Two frames later each method raises a Lua error naming it, generated and
// hand-written alike, and nothing reads the freed nodes.
TEST_F(ManualBadCallTest, AMethodOfANodeFreedTwoFramesEarlierRaisesAnErrorNamingIt)
{
    // Neither node is retained, unlike the objects of the other tests. Being held by a Lua global
    // keeps the user data but not the engine object behind it: the first node depends on its
    // parent in the running scene, the second has no parent at all.
    run(R"(
        removed = kt.Node:create()
        kt.Director:getInstance():getRunningScene():addChild(removed)
        orphan = kt.Sprite:create()
    )");
    // One frame passes with the first node still in the scene. It has to be alive afterwards,
    // because the next line calls a method on it.
    stepFrames(1);
    run("removed:removeFromParent()");
    // The rows must come after these frames. Straight after the removal the node might still
    // exist, and the calls below would then succeed.
    stepFrames(2);
    // The user data keeps its type name after the object is gone, which is why a message can say
    // that a 'kt.Node' was given where a 'kt.Node' was expected: the name fits, the live object is
    // missing. Generated methods report this with their full function name, lua_kite_Node_setTag,
    // while hand-written ones such as getPosition use the short name and the "invalid 'self'"
    // text. Colon calls still work on the dead values, since the methods are found through the
    // type and not through the object.
    const std::vector<test::BadCall> calls = {
        {"removed:setTag(3)",
         "error in function 'lua_kite_Node_setTag'.\n     argument #1 is 'kt.Node'; 'kt.Node' "
         "expected.\n"},
        {"removed:getPosition()", "invalid 'self' in function 'getPosition'"},
        {"removed:retain()",
         "error in function 'lua_kite_Ref_retain'.\n     argument #1 is 'kt.Node'; 'kt.Ref' "
         "expected.\n"},
        {"orphan:getTexture()", "error in function 'lua_kite_Sprite_getTexture'.\n     argument #1 "
                                "is 'kt.Sprite'; 'kt.Sprite' expected.\n"},
        {"orphan:registerScriptHandler(function() end)",
         "invalid 'self' in function 'registerScriptHandler'"},
        // As an argument a freed node is a null object, which the engine refuses.
        {"kt.Director:getInstance():getRunningScene():addChild(orphan)", nullptr},
    };
    // No release calls follow, because the test never took a reference to either node.
    expectRefused(calls);
}

// tolua.cast takes the class names of older scripts; a name without a script class gives nil and
// one log line, as does any push of an object whose type has none.
TEST_F(ManualBadCallTest, CastingToATypeWithoutAScriptClassGivesNilAndALogLine)
{
    // The sprite is not retained, and the test steps no frames between the checks that use it.
    run("node = kt.Sprite:create()");
    // A sprite stays the one value it is, whichever of its classes it is cast to.
    EXPECT_EQ(eval("return tolua.cast(node, 'Node') == node"), "true");
    // tolua.type gives the script type of the result, so these checks cover the class the value
    // has after the cast as well as the cast itself.
    EXPECT_EQ(eval("return tolua.type(tolua.cast(node, 'kt.Sprite'))"), "kt.Sprite");
    // The older spelling finds the same class as the full name in the check above: KTSprite
    // becomes Sprite and then kt.Sprite.
    EXPECT_EQ(eval("return tolua.type(tolua.cast(node, 'KTSprite'))"), "kt.Sprite");
    // "KTArray" has its own script class, so it is not shortened.
    EXPECT_EQ(eval("return tolua.type(tolua.cast(KTArray:create(), 'KTArray'))"), "KTArray");
    // An older "KT" name drops its prefix and then goes through the class-name map.
    EXPECT_EQ(eval("return tolua.type(tolua.cast(kt.Node:create(), 'KTNode'))"), "kt.Node");
    // Here the KT stands inside the name and not at its start, and no class is found for it.
    EXPECT_EQ(eval("return tolua.type(tolua.cast(node, 'xKTy'))"), "nil");
    // The unknown names cover the forms a script may use: with the module prefix, bare, and with
    // the older KT prefix.
    for (const char* name : {"kt.NoSuchClass", "NoSuchClass", "KTNoSuch", "Nope"})
    {
        // Made anew for each name, so the count below sees only the lines logged for that name.
        test::LogRecorder log(test::isEngineLogLine);
        // select('#', ...) counts the results of the first cast and tostring shows the value of
        // the second. "1 nil" therefore means that one nil was returned, which a script can tell
        // apart from no result at all.
        EXPECT_EQ(eval(std::string("return select('#', tolua.cast(node, '") + name
                       + "')) .. ' ' .. tostring(tolua.cast(node, '" + name + "'))"),
                  "1 nil")
            << name;
        // The expression casts twice and each cast logs one line. This is an ASSERT because the
        // next check reads the first line, which must exist.
        ASSERT_EQ(log.lines.size(), 2u) << name;
        EXPECT_NE(log.lines[0].find("unregistered Lua type"), std::string::npos) << log.lines[0];
    }
}

// The hand-written methods of layers, menus and draw nodes, row by row as above; the rows of a
// nil self and a self of an unrelated class are made from each method's name.
TEST_F(ManualBadCallTest, LayerMethodsRefuseBadArgumentsOrTakeNil)
{
    // The layer is the valid self of the rows written out below. The touch is used both as a wrong
    // argument and, in the generated rows, as a wrong self.
    run(R"(
        layer = kt.Layer:create() layer:retain()
        touch = kt.Touch:new() touch:retain()
        fn = function() end
    )");
    // Numbers that fit no integer are tried along with wrong types: 1e300 is far out of range and
    // 0/0 is not a number, and both must be taken without an error. For kt.LayerMultiplex:create a
    // touch passes, although it is no layer, while io.stdout is user data that does not come from
    // the bindings and is refused. The count in the last row leaves out the class table: called
    // with a dot and nothing else, the method finds 0 values and reports 0 - 1 = -1.
    std::vector<test::BadCall> calls = {
        {"layer:registerScriptTouchHandler(nil)", nullptr},
        {"layer:registerScriptTouchHandler(true)", nullptr},
        {"layer:registerScriptTouchHandler(fn, nil, nil, nil)", nullptr},
        {"layer:registerScriptTouchHandler(fn, 1, true, 'x')", nullptr},
        {"layer:registerScriptTouchHandler(fn, false, 1e300, false)", nullptr},
        {"layer:registerScriptKeypadHandler(true)", nullptr},
        {"layer:registerScriptAccelerateHandler(true)", nullptr},
        {"layer:setTouchEnabled(nil)", nullptr},
        {"layer:setTouchEnabled(fn)", nullptr},
        {"layer:setTouchMode(nil)", nullptr},
        {"layer:setTouchMode(true)", nullptr},
        {"layer:setTouchMode(0/0)", nullptr},
        {"layer:setSwallowsTouches(nil)", nullptr},
        {"layer:setKeyboardEnabled(nil)", nullptr},
        {"layer:setKeyboardEnabled(fn)", nullptr},
        {"layer:setAccelerometerEnabled(nil)", nullptr},
        {"layer:setAccelerometerInterval(nil)", nullptr},
        {"layer:setAccelerometerInterval(true)", nullptr},
        {"kt.LayerMultiplex:create(nil)", nullptr},
        {"kt.LayerMultiplex:create(true, 1, {})", nullptr},
        {"kt.LayerMultiplex:create(touch)", nullptr},
        {"kt.LayerMultiplex:create(io.stdout)", "error in tolua_kite_LayerMultiplex_create \n"},
        {"kt.LayerMultiplex.create()",
         "kt.LayerMultiplex:create has wrong number of arguments: -1, was expecting 1\n"},
    };
    // The texts next to the names are valid arguments, so a refusal can only come from self.
    // Seventeen methods with two rows each add 34 calls. The range-for keeps the returned vector
    // alive for the loop, and the copied rows point at texts held by the fixture, so they outlast
    // that vector.
    for (const test::BadCall& call :
         selfChecks("kt.Layer", {{"registerScriptTouchHandler", "fn"},
                                 {"unregisterScriptTouchHandler", ""},
                                 {"registerScriptKeypadHandler", "fn"},
                                 {"unregisterScriptKeypadHandler", ""},
                                 {"registerScriptAccelerateHandler", "fn"},
                                 {"unregisterScriptAccelerateHandler", ""},
                                 {"setTouchEnabled", "true"},
                                 {"isTouchEnabled", ""},
                                 {"setTouchMode", "1"},
                                 {"getTouchMode", ""},
                                 {"setSwallowsTouches", "true"},
                                 {"isSwallowsTouches", ""},
                                 {"setKeyboardEnabled", "true"},
                                 {"isKeyboardEnabled", ""},
                                 {"setAccelerometerEnabled", "true"},
                                 {"isAccelerometerEnabled", ""},
                                 {"setAccelerometerInterval", "1"}}))
        calls.push_back(call);
    expectRefused(calls);
    // The layer goes only after the rows are done; it has taken handlers and switched settings
    // from row to row until then.
    run("layer:release() touch:release()");
}

TEST_F(ManualBadCallTest, MenuMethodsRefuseBadArgumentsOrTakeNil)
{
    // The menu is made with the item in it, but the item has its own retain because rows call it
    // directly. The node is there as an engine object that is not a menu item, for the toggle and
    // sprite rows.
    run(R"(
        item = kt.MenuItemFont:create('x') item:retain()
        menu = kt.Menu:create(item) menu:retain()
        node = kt.Node:create() node:retain()
        touch = kt.Touch:new() touch:retain()
        fn = function() end
    )");
    // With two nil strings the first is the one reported, as #2; the third string of
    // kt.MenuItemImage is #4, since the class table counts as #1. Tables, booleans and functions
    // in place of strings are let through where nil is not. Makers that take items or nodes accept
    // nil and foreign objects without an error, but a missing argument is still counted:
    // kt.MenuItemToggle:create() reports 0 of 1 and kt.MenuItemSprite:create(node) 1 of 3. The
    // alignment rows also try a negative and a huge number.
    std::vector<test::BadCall> calls = {
        {"item:registerScriptTapHandler(nil)", nullptr},
        {"item:registerScriptTapHandler(true)", nullptr},
        {"kt.MenuItemImage:create(nil, nil)",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.MenuItemImage:create('a.png', 'b.png', nil)",
         "error in function 'create'.\n     argument #4 is 'nil'; 'string' expected.\n"},
        {"kt.MenuItemImage:create(true, {}, fn)", nullptr},
        {"kt.MenuItemLabel:create(nil)", nullptr},
        {"kt.MenuItemLabel:create(true)", nullptr},
        {"kt.MenuItemFont:create(nil)",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.MenuItemFont:create({})", nullptr},
        {"kt.MenuItemSprite:create(nil, nil)", nullptr},
        {"kt.MenuItemSprite:create(true, touch, 1)", nullptr},
        {"kt.MenuItemToggle:create(nil)", nullptr},
        {"kt.MenuItemToggle:create(true)", nullptr},
        {"kt.MenuItemToggle:create(node)", nullptr},
        {"kt.MenuItemToggle:create()",
         "kt.MenuItemToggle:create has wrong number of arguments: 0, was expecting 1\n"},
        {"kt.MenuItemSprite:create(node)",
         "kt.MenuItemSprite:create has wrong number of arguments: 1, was expecting 3\n"},
        {"kt.Menu:create(nil)", nullptr},
        {"kt.Menu:create(true, touch)", nullptr},
        {"menu:alignItemsInRows(nil)", nullptr},
        {"menu:alignItemsInRows(true)", nullptr},
        {"menu:alignItemsInRows(-1)", nullptr},
        {"menu:alignItemsInColumns(nil)", nullptr},
        {"menu:alignItemsInColumns({})", nullptr},
        {"menu:alignItemsInColumns(1e300)", nullptr},
        {"menu:alignItemsInColumns()", "'alignItemsInColumns' has wrong number of arguments in "
                                       "tolua_kite_Menu_alignItemsInColumns: 0, was expecting 1\n"},
    };
    // Only the instance methods get generated rows; the create functions above are static and
    // receive the class table as self.
    for (const test::BadCall& call :
         selfChecks("kt.MenuItem",
                    {{"registerScriptTapHandler", "fn"}, {"unregisterScriptTapHandler", ""}}))
        calls.push_back(call);
    // The number 1 is a valid argument for both methods, so that self is the only thing wrong.
    for (const test::BadCall& call :
         selfChecks("kt.Menu", {{"alignItemsInRows", "1"}, {"alignItemsInColumns", "1"}}))
        calls.push_back(call);
    expectRefused(calls);
    // The menu and the item were retained separately and are released separately.
    run("item:release() menu:release() node:release() touch:release()");
}

TEST_F(ManualBadCallTest, DrawingAndBlendingMethodsRefuseBadArgumentsOrTakeNil)
{
    // The table blending is keyed by Lua type name, so the C++ loop below can find the object for
    // a class from the name alone. The object under 'kt.AtlasNode' is a label atlas, used there
    // through its base class. The draw node is retained twice, once by name and once by the loop
    // over the table.
    run(R"(
        draw = kt.DrawNode:create() draw:retain()
        touch = kt.Touch:new() touch:retain()
        c = {r = 1, g = 0, b = 0, a = 1}
        pts = {{x = 0, y = 0}, {x = 10, y = 0}, {x = 10, y = 10}}
        blending = {
            ['kt.DrawNode'] = draw, ['kt.Sprite'] = kt.Sprite:create(),
            ['kt.LayerColor'] = kt.LayerColor:create(),
            ['kt.SpriteBatchNode'] = kt.SpriteBatchNode:createWithTexture(kt.Texture2D:new()),
            ['kt.AtlasNode'] = kt.LabelAtlas:_create(),
        }
        for _, object in pairs(blending) do object:retain() end
    )");
    // A bad count and a bad table are treated differently. A count that is nil, negative or not a
    // number ends in the argument-count message, which then shows the same number twice, such as 3
    // and 3; a bad point list or colour raises nothing. 4294967295 is 2^32 - 1, the largest 32-bit
    // unsigned value: it converts, so the row asks for far more points than the three in pts and
    // still has to return without an error. drawCardinalSpline(pts, 0.5) is a real shortage, 2
    // arguments where 4 are needed.
    std::vector<test::BadCall> calls = {
        {"draw:drawPolygon(nil, 3, c, 1, c)", nullptr},
        {"draw:drawPolygon(pts, nil, c, 1, c)",
         "kt.DrawNode:drawPolygon has wrong number of arguments: 5, was expecting 5\n"},
        {"draw:drawPolygon(pts, -3, c, 1, c)",
         "kt.DrawNode:drawPolygon has wrong number of arguments: 5, was expecting 5\n"},
        {"draw:drawPolygon(pts, 3, nil, 1, c)", nullptr},
        {"draw:drawPolygon(pts, 3, c, true, c)", nullptr},
        {"draw:drawPolygon(pts, 3, c, 1, true)", nullptr},
        {"draw:drawPolygon({1, 2, 3}, 3, c, 1, c)", nullptr},
        {"draw:drawSolidPoly(true, 3, c)", nullptr},
        {"draw:drawSolidPoly(pts, true, c)",
         "kt.DrawNode:drawSolidPoly has wrong number of arguments: 3, was expecting 3 \n"},
        {"draw:drawSolidPoly(pts, -1, c)",
         "kt.DrawNode:drawSolidPoly has wrong number of arguments: 3, was expecting 3 \n"},
        {"draw:drawSolidPoly(pts, 4294967295, c)", nullptr},
        {"draw:drawSolidPoly(pts, 0/0, c)",
         "kt.DrawNode:drawSolidPoly has wrong number of arguments: 3, was expecting 3 \n"},
        {"draw:drawSolidPoly(pts, 3, nil)", nullptr},
        {"draw:drawPoly(pts, 3, nil, c)", nullptr},
        {"draw:drawPoly(pts, 3, 1, c)", nullptr},
        {"draw:drawPoly(pts, 3, true, nil)", nullptr},
        {"draw:drawPoly(pts, nil, true, c)",
         "kt.DrawNode:drawPoly has wrong number of arguments: 4, was expecting 4 \n"},
        {"draw:drawPoints(nil, 3, c)", nullptr},
        {"draw:drawPoints(pts, -2, c)",
         "kt.DrawNode:drawPoints has wrong number of arguments: 3, was expecting 3 \n"},
        {"draw:drawPoints(pts, 3, true)", nullptr},
        {"draw:drawCardinalSpline(nil, 0.5, 8, c)", nullptr},
        {"draw:drawCardinalSpline({}, 0.5, 8, c)", nullptr},
        {"draw:drawCardinalSpline(pts, nil, 8, c)", nullptr},
        {"draw:drawCardinalSpline(pts, 0.5, true, c)", nullptr},
        {"draw:drawCardinalSpline(pts, 0.5, 8, nil)", nullptr},
        {"draw:drawCardinalSpline(pts, 0.5)",
         "kt.DrawNode:drawCardinalSpline has wrong number of arguments: 2, was expecting 4 \n"},
        {"draw:drawCatmullRom(true, 8, c)", nullptr},
        {"draw:drawCatmullRom({}, 8, c)", nullptr},
        {"draw:drawCatmullRom(pts, nil, c)", nullptr},
        {"draw:drawCatmullRom(pts, 8, 'red')", nullptr},
    };
    // The argument texts use the globals pts and c of the chunk, and the count of 3 matches the
    // three points, so these calls would be complete if self were a draw node.
    for (const test::BadCall& call :
         selfChecks("kt.DrawNode", {{"drawPolygon", "pts, 3, c, 1, c"},
                                    {"drawSolidPoly", "pts, 3, c"},
                                    {"drawPoly", "pts, 3, true, c"},
                                    {"drawCardinalSpline", "pts, 0.5, 8, c"},
                                    {"drawCatmullRom", "pts, 8, c"},
                                    {"drawPoints", "pts, 3, c"}}))
        calls.push_back(call);
    // The names must be keys of the table blending in the chunk above. Each class adds 4 rows for
    // bad arguments and 2 for a bad self, 30 for the five.
    for (const char* luaType :
         {"kt.DrawNode", "kt.Sprite", "kt.LayerColor", "kt.SpriteBatchNode", "kt.AtlasNode"})
    {
        // Gives Lua source such as blending['kt.Sprite']. The brackets are needed because the key
        // contains a dot.
        const std::string object = std::string("blending['") + luaType + "']";
        // Each pair has one bad value next to a good one, twice in the first position and twice in
        // the second. The text is built in a temporary string, hence keep.
        for (const char* arguments : {"nil, 771", "true, 771", "770, nil", "770, {}"})
            calls.push_back(
                {keep(std::string(luaType) + ".setBlendFunc(" + object + ", " + arguments + ")"),
                 nullptr});
        // Both numbers are valid here, which leaves self as the only cause of the error.
        for (const test::BadCall& call : selfChecks(luaType, {{"setBlendFunc", "770, 771"}}))
            calls.push_back(call);
    }
    expectRefused(calls);
    // The draw node appears in both statements, because it was retained both by name and as an
    // entry of the table.
    run("draw:release() touch:release() "
        "for _, object in pairs(blending) do object:release() end");
}

// The hand-written methods of the studio modules, checked the same way.
TEST_F(ManualBadCallTest, StudioMethodsRefuseBadArgumentsOrTakeNil)
{
    // Needed before the chunk, whose first call already uses a kts class.
    register_studio_module(L);
    run("action = kts.ActionTimeline:create() action:retain() touch = kt.Touch:new() "
        "touch:retain() "
        "fn = function() end");
    // getInstance and the createTimeline rows use a dot and pass the class table by hand, which
    // amounts to a colon call. An explicit nil counts as an argument: getInstance with one reports
    // 1 where 0 is expected, and setFrameEventCallFunc takes one but refuses to be called with
    // none. Messages are kept with their own wording and trailing blanks, such as the newline and
    // space at the end of the getInstance text, because they differ from method to method.
    std::vector<test::BadCall> calls = {
        {"kts.ActionTimeline.setFrameEventCallFunc(action, nil)", nullptr},
        {"kts.ActionTimeline.setFrameEventCallFunc(action, true)", nullptr},
        {"kts.ActionTimeline.setFrameEventCallFunc(action)",
         "'setFrameEventCallFunc' function of ActionTimeline has wrong number of arguments: 0, was "
         "expecting 1\n"},
        {"kts.ActionTimelineCache.getInstance(kts.ActionTimelineCache, nil)",
         "kts.ActionTimelineCache:getInstance has wrong number of arguments: 1, was expecting "
         "0\n "},
        {"kt.CSLoader.createTimeline(kt.CSLoader, nil)",
         "error in function 'createTimeline'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.CSLoader.createTimeline(kt.CSLoader, true)", nullptr},
        {"kt.CSLoader.createTimeline(kt.CSLoader)",
         "kt.CSLoader:createTimeline has wrong number of arguments: 0, was expecting 1\n "},
        {"kts.ActionTimeline.setFrameEventCallFunc(action, fn, fn)",
         "'setFrameEventCallFunc' function of ActionTimeline has wrong number of arguments: 2, was "
         "expecting 1\n"},
    };
    // Uses the touch created by the first chunk; the rows only run at the end, so it has to stay
    // until then.
    for (const test::BadCall& call :
         selfChecks("kts.ActionTimeline", {{"setFrameEventCallFunc", "fn"}}))
        calls.push_back(call);
    // The animation has no reference count of its own in scripts: its armature keeps it.
    run("armature = kts.Armature:create() armature:retain() animation = armature:getAnimation() "
        "bone = kts.Bone:create() bone:retain() manager = kts.ArmatureDataManager:getInstance()");
    // addArmatureFileInfoAsync is called in a short form of one string and a handler and a long
    // form of three strings and a handler. With four arguments a nil second string is named as #3,
    // while three arguments fit neither form and give the count message.
    // kts.CustomGUIReader:create separates nil from other wrong types: nil is named as argument
    // #2, a table ends in the count message with 3 and 3, and only the row with two arguments is
    // really short.
    const std::vector<test::BadCall> armatureCalls = {
        {"animation:setMovementEventCallFunc(nil)", nullptr},
        {"animation:setFrameEventCallFunc(true)", nullptr},
        {"animation:setMovementEventCallFunc()",
         "'setMovementEventCallFunc' function of ArmatureAnimation has wrong number of arguments: "
         "0, was expecting 1\n"},
        {"animation:setFrameEventCallFunc(fn, fn)",
         "'setFrameEventCallFunc' function of ArmatureAnimation has wrong number of arguments: 2, "
         "was expecting 1\n"},
        {"manager:addArmatureFileInfoAsync(nil, fn)",
         "error in function 'addArmatureFileInfoAsync'.\n     argument #2 is 'nil'; 'string' "
         "expected.\n"},
        {"manager:addArmatureFileInfoAsync('a', nil, 'c', fn)",
         "error in function 'addArmatureFileInfoAsync'.\n     argument #3 is 'nil'; 'string' "
         "expected.\n"},
        {"manager:addArmatureFileInfoAsync('a', 'b', fn)",
         "'addArmatureFileInfoAsync' function of ArmatureDataManager has wrong number of "
         "arguments: 3, was expecting 2\n"},
        {"bone:setIgnoreMovementBoneData(nil)", nullptr},
        {"bone:setIgnoreMovementBoneData()",
         "'setIgnoreMovementBoneData' function of Bone  has wrong number of arguments: 0, was "
         "expecting 1\n"},
        {"bone:getIgnoreMovementBoneData(1)",
         "'getIgnoreMovementBoneData' function of Bone  has wrong number of arguments: 1, was "
         "expecting 0\n"},
        {"kts.CustomGUIReader:create(nil, fn, fn)",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kts.CustomGUIReader:create('BadCallPanel', fn)",
         "kts.CustomGUIReader:create has wrong number of arguments: 2, was expecting 3"},
        {"kts.CustomGUIReader:create({}, fn, fn)",
         "kts.CustomGUIReader:create has wrong number of arguments: 3, was expecting 3"},
    };
    // Copying the rows is enough, since they point at string literals, which live as long as the
    // program.
    calls.insert(calls.end(), armatureCalls.begin(), armatureCalls.end());
    // Works on the animation's class, although the animation itself is never retained: the rows
    // pass nil or the touch as self and do not need it.
    for (const test::BadCall& call :
         selfChecks("kts.ArmatureAnimation",
                    {{"setMovementEventCallFunc", "fn"}, {"setFrameEventCallFunc", "fn"}}))
        calls.push_back(call);
    // The setter gets a valid boolean and the getter an empty argument text, which gives calls
    // like kts.Bone.getIgnoreMovementBoneData(nil).
    for (const test::BadCall& call : selfChecks("kts.Bone", {{"setIgnoreMovementBoneData", "true"},
                                                             {"getIgnoreMovementBoneData", ""}}))
        calls.push_back(call);
    // The short form with one string and a handler is used here, since self is checked before the
    // form matters.
    for (const test::BadCall& call :
         selfChecks("kts.ArmatureDataManager", {{"addArmatureFileInfoAsync", "'x', fn"}}))
        calls.push_back(call);
    expectRefused(calls);
    // The animation is left out because its armature holds it, and the manager because it is a
    // shared instance.
    run("action:release() touch:release() armature:release() bone:release()");
}

// The skeleton's hand-written methods, on a skeleton of one bone with the animation "walk".
TEST_F(ManualBadCallTest, SkeletonMethodsRefuseBadArgumentsOrTakeNil)
{
    // Registered before the chunk that creates an sp.SkeletonAnimation.
    register_spine_module(L);
    // Holds the skeleton's files. It is declared first and lives to the end of the test, so the
    // files are there when the skeleton is loaded.
    test::TempFolder folder;
    test::SpineFigure figure;
    figure.bones = {{"root"}};
    // The name "walk" is what the animation rows below ask for. It turns the root bone from 0 to
    // 90 degrees between times 0 and 1, and the bone must be one listed in the figure.
    figure.animations =
        R"({"walk":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":90}]}}}})";
    // The name "bad" must agree with the bad.json and bad.atlas loaded in the next chunk.
    test::SpineFixtureWriter::write(folder.path(), "bad", figure, {{"bad.png", 8, 8, {}}});
    // The folder's path is put directly in front of the file name, so it has to end in a
    // separator. It also lands inside single-quoted Lua strings, so it must contain no quote or
    // backslash that Lua would interpret.
    run("touch = kt.Touch:new() touch:retain() fn = function() end skel = "
        "sp.SkeletonAnimation:create('"
        + folder.path() + "bad.json', '" + folder.path() + "bad.atlas') skel:retain()");
    // Registering and unregistering an event handler with a nil self raises nothing, unlike the
    // methods checked by selfChecks below, so those rows are written out by hand. An argument too
    // many is reported as '[no object]' expected at its position, here #4. With three nils
    // setAnimation names #3, the animation's name, and not the track in front of it. addAnimation
    // accepts an optional fourth argument: 'x' there passes, and a fifth gives the count message.
    // The function named in a message can differ from the one called, as unregisterScriptHandler
    // does for unregisterSpineEventHandler.
    std::vector<test::BadCall> calls = {
        {"sp.SkeletonAnimation:create(nil, 'x')",
         "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"sp.SkeletonAnimation:create('x', nil)",
         "error in function 'create'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"sp.SkeletonAnimation:create('a', 'b', 'c', 'd')",
         "'createWithFile' function of SkeletonAnimation has wrong number of arguments: 4, was "
         "expecting 2\n"},
        {"skel:registerSpineEventHandler(nil, 0)",
         "error in function 'registerSpineEventHandler'.\n     argument #2 is 'nil'; '[not "
         "function]' expected.\n"},
        {"skel:registerSpineEventHandler(fn, 'x')",
         "error in function 'registerSpineEventHandler'.\n     argument #3 is 'string'; 'number' "
         "expected.\n"},
        {"skel:registerSpineEventHandler(fn, 0, 1)",
         "error in function 'registerSpineEventHandler'.\n     argument #4 is 'number'; '[no "
         "object]' expected.\n"},
        {"skel:registerSpineEventHandler(fn, 9)", nullptr},
        {"sp.SkeletonAnimation.registerSpineEventHandler(nil, fn, 0)", nullptr},
        {"sp.SkeletonAnimation.registerSpineEventHandler(touch, fn, 0)",
         "error in function 'registerSpineEventHandler'.\n     argument #1 is 'kt.Touch'; "
         "'sp.SkeletonAnimation' expected.\n"},
        {"skel:unregisterSpineEventHandler(nil)",
         "error in function 'unregisterScriptHandler'.\n     argument #2 is 'nil'; 'number' "
         "expected.\n"},
        {"sp.SkeletonAnimation.unregisterSpineEventHandler(nil, 0)", nullptr},
        {"skel:setAnimation(nil, nil, nil)",
         "error in function 'setAnimation'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"skel:setAnimation(0, nil, true)",
         "error in function 'setAnimation'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"skel:addAnimation(0, nil, true)",
         "error in function 'addAnimation'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"skel:setAnimation(0, {}, true)", nullptr},
        {"skel:addAnimation(0, 'walk', true, 'x')", nullptr},
        {"skel:addAnimation(0, 'walk', true, 1, 2)",
         "addAnimation has wrong number of arguments: 5, was expecting 3 \n"},
        {"skel:setBlendFunc(nil, nil)", nullptr},
        {"skel:setBlendFunc(1, 2, 3)",
         "sp.SkeletonRenderer:setBlendFunc has wrong number of arguments: 3, was expecting 1 \n"},
    };
    // Only the methods that do refuse a nil self are listed. The animation arguments are complete
    // and name the existing "walk".
    for (const test::BadCall& call :
         selfChecks("sp.SkeletonAnimation", {{"setAnimation", "0, 'walk', true"},
                                             {"addAnimation", "0, 'walk', true"},
                                             {"setBlendFunc", "1, 2"}}))
        calls.push_back(call);
    expectRefused(calls);
    // The skeleton is released while its folder still exists; the folder object goes out of scope
    // only after this call.
    run("touch:release() skel:release()");
}

// The 3D sprite's hand-written methods and the box and ray values, on a loaded cube.
TEST_F(ManualBadCallTest, ModelMethodsAndBoxValuesRefuseBadArgumentsOrTakeNil)
{
    // Has to precede the chunk, which creates the model as well as the box and ray values.
    register_kite3d_module(L);
    // The model and the touch are retained and released like other engine objects. The two boxes
    // and the ray are made with new and get neither call. The fixture's path is inserted into a
    // single-quoted Lua string, so it must not contain a quote.
    run("touch = kt.Touch:new() touch:retain() fn = function() end "
        "model = kt.Sprite3D:create('"
        + test::modelFixture("red-cube.k3b")
        + "') model:retain() "
          "box = kt.AABB:new() obb = kt.OBB:new() ray = kt.Ray:new()");
    // The constructors and createAsync give errors, while most box and ray methods return quietly
    // on values that do not convert. kt.OBB:new(nil, nil) is refused with 2 and 2 in its message,
    // yet kt.OBB:new({}, 5) passes. createAsync('x', nil, fn) names the nil string as #3, but true
    // in the same place ends in the count message. getCorners(nil) complains about a table of
    // length 0, whereas {true} has length 1 and gets through. An object of another class is also
    // tried as the argument of intersects, a plain box for the oriented one and a touch for the
    // ray.
    std::vector<test::BadCall> calls = {
        {"model:setBlendFunc(nil, nil)", nullptr},
        {"model:setBlendFunc(1, 2, 3)",
         "kt.Sprite3D:setBlendFunc has wrong number of arguments: 3, was expecting 1 \n"},
        {"model:getAABB(1)",
         "kt.Sprite3D:getAABB has wrong number of arguments: 1, was expecting 0 \n"},
        {"kt.Sprite3D:createAsync(nil, fn)",
         "error in function 'createAsync'.\n     argument #2 is 'nil'; 'string' expected.\n"},
        {"kt.Sprite3D:createAsync('x', nil, fn)",
         "error in function 'createAsync'.\n     argument #3 is 'nil'; 'string' expected.\n"},
        {"kt.Sprite3D:createAsync('x', nil)",
         "kt.Sprite3D:createAsync has wrong number of arguments: 2, was expecting 3"},
        {"kt.Sprite3D:createAsync('x', true, fn)",
         "kt.Sprite3D:createAsync has wrong number of arguments: 3, was expecting 3"},
        {"kt.AABB:new(nil, nil)",
         "kt.AABB:AABB has wrong number of arguments: 2, was expecting 0 \n"},
        {"box:set(nil, nil)", nullptr},
        {"box:transform(nil)", nullptr},
        {"box:containPoint(nil)", nullptr},
        {"box:updateMinMax(nil)", nullptr},
        {"box:updateMinMax({{x = 1, y = 1, z = 1}}, 'x')", nullptr},
        {"box:updateMinMax({{x = 1, y = 1, z = 1}}, -3)", nullptr},
        {"kt.OBB:new(nil, nil)", "kt.OBB:OBB has wrong number of arguments: 2, was expecting 2 \n"},
        {"kt.OBB:new({}, 5)", nullptr},
        {"obb:set(nil, nil, nil, nil, nil)", nullptr},
        {"obb:intersects(nil)", nullptr},
        {"obb:intersects(box)", nullptr},
        {"obb:getCorners(nil)", "Table's len equal 0"},
        {"obb:getCorners({true})", nullptr},
        {"kt.Ray:new(nil, nil)", "kt.Ray:Ray has wrong number of arguments: 2, was expecting 0 \n"},
        {"ray:set(nil, nil)", nullptr},
        {"ray:transform({})", nullptr},
        {"ray:intersects(touch)", nullptr},
    };
    // The model's own class; getAABB takes nothing, so its calls hold self alone.
    for (const test::BadCall& call :
         selfChecks("kt.Sprite3D", {{"setBlendFunc", "1, 2"}, {"getAABB", ""}}))
        calls.push_back(call);
    // Empty tables are enough as arguments, since self is refused before they matter. The eight
    // methods give 16 rows.
    for (const test::BadCall& call : selfChecks("kt.AABB", {{"reset", ""},
                                                            {"set", "{}, {}"},
                                                            {"transform", "{}"},
                                                            {"getCenter", ""},
                                                            {"isEmpty", ""},
                                                            {"getCorners", ""},
                                                            {"updateMinMax", "{}"},
                                                            {"containPoint", "{}"}}))
        calls.push_back(call);
    // getCorners takes a table for this class but nothing for kt.AABB, so the two lists cannot be
    // shared. For intersects the global obb is a valid argument.
    for (const test::BadCall& call : selfChecks("kt.OBB", {{"reset", ""},
                                                           {"set", "{}, {}, {}, {}, {}"},
                                                           {"transform", "{}"},
                                                           {"containPoint", "{}"},
                                                           {"intersects", "obb"},
                                                           {"getCorners", "{}"}}))
        calls.push_back(call);
    // The oriented box is passed to intersects, so that the ray in front of it is the only wrong
    // value.
    for (const test::BadCall& call :
         selfChecks("kt.Ray", {{"set", "{}, {}"}, {"transform", "{}"}, {"intersects", "obb"}}))
        calls.push_back(call);
    expectRefused(calls);
    // The values made with new are left to Lua; only the two retained objects are released.
    run("touch:release() model:release()");
}

} // namespace
} // namespace kite
