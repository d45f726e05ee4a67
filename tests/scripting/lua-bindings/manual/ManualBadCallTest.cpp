#include "tests/scripting/lua-bindings/BadCallFixture.h"

#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using ManualBadCallTest = test::BadCallTest;

// The hand-written methods the player registers, each with nil and a wrong-typed value in every
// argument position and with a nil self and a self of an unrelated class: the Lua error each
// raises, or nullptr where the value converts (nil as false, "" or a null object) and the call
// returns with at most one engine log line.
TEST_F(ManualBadCallTest, EveryHandWrittenMethodRefusesBadArgumentsOrTakesNil)
{
    run(R"(
        node = kt.Node:create() node:retain()
        touch = kt.Touch:new() touch:retain()
        camera = kt.Camera:create() camera:retain()
        fn = function() end
        manager = ScriptHandlerMgr:getInstance()
        streak = kt.MotionStreak:create(1, -1, 10, {r = 255, g = 255, b = 255}, nil) streak:retain()
        console = kt.Director:getInstance():getConsole()
        fu = kt.FileUtils:getInstance()
        program = kt.GLProgramCache:getInstance():getGLProgram('ShaderPositionTextureColor')
        state = kt.GLProgramState:create(program) state:retain()
        texture = kt.Texture2D:new() texture:retain()
        cache = kt.TextureCache:new() cache:retain()
        batch = kt.SpriteBatchNode:createWithTexture(texture) batch:retain()
        glnode = kt.GLNode:create() glnode:retain()
    )");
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
        {"kt.Node.enumerateChildren(node, nil, fn)", nullptr},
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
        {"kt.EventListenerCustom:create(nil, fn)", nullptr},
        {"kt.EventListenerCustom:create(true, fn)", nullptr},
        {"kt.EventListenerCustom:create('e', nil)", nullptr},
        {"kt.EventListenerCustom:create('e', true)", nullptr},
        {"kt.EventListenerAcceleration:create(nil)", nullptr},
        {"kt.EventListenerAcceleration:create(true)", nullptr},
        {"kt.Label:createWithTTF(nil, 'x', 12)", nullptr},
        {"kt.Label:createWithTTF(true, 'x', 12)", nullptr},
        {"kt.Label:createWithTTF('x', nil, 12)", nullptr},
        {"kt.Label:createWithTTF('x', true, 12)", nullptr},
        {"kt.Label:createWithTTF('x', 'x', nil)", nullptr},
        {"kt.Label:createWithTTF('x', 'x', true)", nullptr},
        {"kt.Label:createWithTTF(nil, 'x')", nullptr},
        {"kt.Label:createWithTTF({fontFilePath = 'x', fontSize = 12}, nil)", nullptr},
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
        {"kt.utils:findChildren(node, nil)", nullptr},
        {"kt.utils:findChildren(node, true)", nullptr},
        {"kt.Console.wait(console, nil)", nullptr},
        {"kt.Console.wait(console, true)", nullptr},
        {"kt.Console.wait(nil, 0)", "invalid 'self' in function 'wait'"},
        {"kt.Console.wait(touch, 0)",
         "error in function 'wait'.\n     argument #1 is 'kt.Touch'; 'kt.Console' expected.\n"},
        {"kt.Console.send(console, nil, 'x')", nullptr},
        {"kt.Console.send(console, 1, nil)", nullptr},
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
        {"kt.FileUtils.getStringFromFile(fu, nil)", nullptr},
        {"kt.FileUtils.getStringFromFile(fu, true)",
         "kt.FileUtils:getStringFromFile has wrong number of arguments: 1, was expecting 1\n"},
        {"kt.FileUtils.getStringFromFile(nil, 'x')",
         "invalid 'self' in function 'getStringFromFile'"},
        {"kt.FileUtils.getStringFromFile(touch, 'x')",
         "error in function 'getStringFromFile'.\n     argument #1 is 'kt.Touch'; 'kt.FileUtils' "
         "expected.\n"},
        {"kt.GLProgram:create(nil, 'x')", nullptr},
        {"kt.GLProgram:create(true, 'x')", nullptr},
        {"kt.GLProgram.getProgram(nil)", "invalid 'self' in function 'getProgram'"},
        {"kt.GLProgram.getProgram(touch)",
         "error in function 'getProgram'.\n     argument #1 is 'kt.Touch'; 'kt.GLProgram' "
         "expected.\n"},
        {"kt.GLProgram.setUniformLocationF32(program, nil, 1)", nullptr},
        {"kt.GLProgram.setUniformLocationF32(program, 1, true)", nullptr},
        {"kt.GLProgram.setUniformLocationF32(nil, 1, 1)",
         "invalid 'self' in function 'setUniformLocationF32'"},
        {"kt.GLProgram.getUniform(program, nil)", nullptr},
        {"kt.GLProgram.getUniform(program, true)", nullptr},
        {"kt.GLProgram.getUniform(nil, 'x')", "invalid 'self' in function 'getUniform'"},
        {"kt.GLProgram.getVertexAttrib(program, nil)", nullptr},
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
        {"kt.GLProgramState.setVertexAttribPointer(state, nil, 4, 5126, false, 0, 0)", nullptr},
        {"kt.GLProgramState.setVertexAttribPointer(state, 'a_color', nil, 5126, false, 0, 0)",
         nullptr},
        {"kt.GLProgramState.setVertexAttribPointer(state, 'a_color', 4, 5126, false, 0, nil, 1)",
         nullptr},
        {"kt.GLProgramState.setVertexAttribPointer(nil, 'a_color', 4, 5126, false, 0, 0)",
         "invalid 'self' in function 'setVertexAttribPointer'"},
        {"kt.Texture2D.setTexParameters(texture, nil, 9728, 33071, 33071)", nullptr},
        {"kt.Texture2D.setTexParameters(nil, 9728, 9728, 33071, 33071)",
         "invalid 'self' in function 'setTexParameters'"},
        {"kt.TextureCache.addImageAsync(cache, nil, fn)", nullptr},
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
        {"kt.SpriteBatchNode.getDescendants(touch)",
         "error in function 'getDescendants'.\n     argument #1 is 'kt.Touch'; "
         "'kt.SpriteBatchNode' expected.\n"},
    };
    expectRefused(calls);
    run("node:release() touch:release() camera:release() state:release() texture:release() "
        "cache:release() batch:release() glnode:release()");
}

// A script keeps nodes after the engine frees them: one removed from its parent, one made and
// never added. Two frames later each method raises a Lua error naming it, generated and
// hand-written alike, and nothing reads the freed nodes.
TEST_F(ManualBadCallTest, AMethodOfANodeFreedTwoFramesEarlierRaisesAnErrorNamingIt)
{
    run(R"(
        removed = kt.Node:create()
        kt.Director:getInstance():getRunningScene():addChild(removed)
        orphan = kt.Sprite:create()
    )");
    stepFrames(1);
    run("removed:removeFromParent()");
    stepFrames(2);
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
    expectRefused(calls);
}

// tolua.cast takes the class names of older scripts; a name without a script class gives nil and
// one log line, as does any push of an object whose type has none.
TEST_F(ManualBadCallTest, CastingToATypeWithoutAScriptClassGivesNilAndALogLine)
{
    run("node = kt.Sprite:create()");
    // A sprite stays the one value it is, whichever of its classes it is cast to.
    EXPECT_EQ(eval("return tolua.cast(node, 'Node') == node"), "true");
    EXPECT_EQ(eval("return tolua.type(tolua.cast(node, 'kt.Sprite'))"), "kt.Sprite");
    EXPECT_EQ(eval("return tolua.type(tolua.cast(node, 'KTSprite'))"), "nil");
    for (const char* name : {"kt.NoSuchClass", "NoSuchClass", "KTNode", "KTArray"})
    {
        test::EngineLogLines log;
        EXPECT_EQ(eval(std::string("return select('#', tolua.cast(node, '") + name
                       + "')) .. ' ' .. tostring(tolua.cast(node, '" + name + "'))"),
                  "1 nil")
            << name;
        ASSERT_EQ(log.lines.size(), 2u) << name;
        EXPECT_NE(log.lines[0].find("unregistered Lua type"), std::string::npos) << log.lines[0];
    }
}

} // namespace
} // namespace kite
