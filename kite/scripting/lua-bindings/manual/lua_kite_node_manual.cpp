/*
 * Gives Lua scripts methods of nodes, scenes, the application, the camera and the view. The
 * instance methods check self, then the argument count, then convert the arguments, and act on the
 * engine object only once all of that has passed. A wrong count raises a Lua error; a value that
 * does not convert raises in some methods and in others ends the call without a result. Node's
 * setters make their change in a lambda given to returnSelfAfter. Each class has its own method
 * table and its own add function, so the classes can be registered one at a time.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_node_manual.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/platform/GLView.h"
#include "kite/platform/linux/Application.h"
#include "kite/events/Touch.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaMainStateFunction.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};

// The bindings use the result without a null test, so they rely on checkManualSelf not returning
// when self is no usable node.
Node* checkNode(lua_State* L, const char* methodName)
{
    return checkManualSelf<Node>(L, "kt.Node", methodName);
}

// For the methods that set or clear handlers and updates. raiseSetterCount differs just in the
// WrongCount kind it passes on.
int raiseHandlerCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Handler, signature, argc, expected);
}

// Serves getters as well, such as getPhysicsBody and getAllTouches.
int raiseSetterCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Instance, signature, argc, expected);
}

int lua_kite_Node_registerScriptHandler(lua_State* L)
{
    Node* node = checkNode(L, "registerScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseHandlerCount(L, "kt.Node:registerScriptHandler", argc, 1);
    // Anything but a function gives handler 0: the earlier handler goes and events call nothing.
    const int handler = toluafix_ref_function(L, 2, 0);
    ScriptHandlerMgr::getInstance()->registerScriptHandler(node, handler, ScriptHandlerType::NODE);
    return 0;
}

int lua_kite_Node_unregisterScriptHandler(lua_State* L)
{
    Node* node = checkNode(L, "unregisterScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseHandlerCount(L, "kt.Node:unregisterScriptHandler", argc, 0);
    ScriptHandlerMgr::getInstance()->unregisterScriptHandler(node, ScriptHandlerType::NODE);
    return 0;
}

int lua_kite_Node_scheduleUpdateWithPriorityLua(lua_State* L)
{
    Node* node = checkNode(L, "scheduleUpdateWithPriorityLua");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseHandlerCount(L, "kt.Node:scheduleUpdateWithPriorityLua", argc, 2);
    int priority = 0;
    // The priority is read first so that a refused call leaves no handler id behind.
    if (!luaval_to_int32(L, 3, &priority, "kt.Node:scheduleUpdateWithPriorityLua"))
        return 0;
    // The handler id goes to the node itself and not to ScriptHandlerMgr, so unscheduleUpdate is
    // the counterpart of this call, not unregisterScriptHandler.
    node->scheduleUpdateWithPriorityLua(toluafix_ref_function(L, 2, 0), priority);
    return 0;
}

int lua_kite_Node_unscheduleUpdate(lua_State* L)
{
    Node* node = checkNode(L, "unscheduleUpdate");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseHandlerCount(L, "kt.Node:unscheduleUpdate", argc, 0);
    node->unscheduleUpdate();
    return 0;
}

// Two numbers rather than a table: the form scripts use in tight loops.
int lua_kite_Node_getPosition(lua_State* L)
{
    Node* node = checkNode(L, "getPosition");
    const int argc = argumentCount(L);
    // Up to two arguments are let through and ignored; from three on the call raises.
    if (argc > 2)
    {
        lua_pushfstring(L,
                        "%s function in Node has wrong number of arguments: %d, was expecting %d\n",
                        "kt.Node:getPosition", argc, 0);
        return lua_error(L);
    }
    float x = 0;
    float y = 0;
    node->getPosition(&x, &y);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    // x lies below y on the stack, so local x, y = node:getPosition() receives them in that order.
    return 2;
}

// The argument of the size and point setters: one table (argc 1) or two numbers (argc 2). False
// when it does not convert.
template <class T>
bool readTableOrPair(lua_State* L, int argc, const char* signature,
                     bool (*fromTable)(lua_State*, int, T*, const char*), T* out)
{
    // The converter comes in as a function pointer, so one body serves Size through luaval_to_size
    // and Vec2 through luaval_to_vec2.
    if (argc == 1)
        return fromTable(L, 2, out, signature);
    // Both numbers are read before out is written, so a pair that fails halfway leaves it
    // unchanged. setContentSize(100, 50) arrives with argc 2, finds 100 at position 2 and 50 at
    // position 3, and gives Size(100, 50).
    double first = 0;
    double second = 0;
    if (!luaval_to_number(L, 2, &first) || !luaval_to_number(L, 3, &second))
        return false;
    *out = T(static_cast<float>(first), static_cast<float>(second));
    return true;
}

int lua_kite_Node_setContentSize(lua_State* L)
{
    Node* node = checkNode(L, "setContentSize");
    const int argc = argumentCount(L);
    // Both counts are valid, though the message names only the 1 of the table form.
    if (argc != 1 && argc != 2)
        return raiseSetterCount(L, "kt.Node:setContentSize", argc, 1);
    Size size;
    // A failed conversion leaves the node unchanged and returns no values, so a script that chains
    // another call onto this one finds nil there.
    if (!readTableOrPair(L, argc, "kt.Node:setContentSize", luaval_to_size, &size))
        return 0;
    return returnSelfAfter(L, [&] { node->setContentSize(size); });
}

int lua_kite_Node_setAnchorPoint(lua_State* L)
{
    Node* node = checkNode(L, "setAnchorPoint");
    const int argc = argumentCount(L);
    if (argc != 1 && argc != 2)
        return raiseSetterCount(L, "kt.Node:setAnchorPoint", argc, 1);
    Vec2 point;
    // The pair 0.5, 0.5 becomes Vec2(0.5, 0.5). No range is enforced here: values below 0 or above
    // 1 go to the node as they are.
    if (!readTableOrPair(L, argc, "kt.Node:setAnchorPoint", luaval_to_vec2, &point))
        return 0;
    return returnSelfAfter(L, [&] { node->setAnchorPoint(point); });
}

int lua_kite_Node_enumerateChildren(lua_State* L)
{
    Node* node = checkNode(L, "enumerateChildren");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseSetterCount(L, "enumerateChildren", argc, 2);
    // A nil name has to be refused before pattern and function exist, because the error would jump
    // past their destructors.
    refuseNilStrings(L, "enumerateChildren", {2});
    // A value without a text form, such as a table, still gives null here and counts as the empty
    // pattern.
    const char* name = tolua_tostring(L, 2, "");
    const std::string pattern = name != nullptr ? name : "";
    // The function lives for this one enumeration.
    const LuaMainStateFunction function(L, 3);
    return returnSelfAfter(L, [&] {
        // The function is captured by reference, so this callback must not outlive the binding
        // call. What the Lua function gives back through call is returned to the node for each
        // child.
        node->enumerateChildren(pattern, [&function](Node* child) {
            return function.call([child](lua_State* main) {
                // The child is pushed on the state handed in, not on L, and the 1 tells call how
                // many values were pushed.
                object_to_luaval(main, "kt.Node", child);
                return 1;
            });
        });
    });
}

int lua_kite_Node_setAdditionalTransform(lua_State* L)
{
    Node* node = checkNode(L, "setAdditionalTransform");
    const int argc = argumentCount(L);
    if (argc == 1)
    {
        // The affine form is tried first and the matrix form only when that fails, so a table that
        // satisfies both converters is taken as affine.
        AffineTransform affine;
        if (luaval_to_affinetransform(L, 2, &affine, "kt.Node:setAdditionalTransform"))
            return returnSelfAfter(L, [&] { node->setAdditionalTransform(affine); });
        Mat4 matrix;
        // This form uses the overload that takes a pointer, here to a local that is gone once the
        // binding returns.
        if (luaval_to_mat4(L, 2, &matrix, "kt.Node:setAdditionalTransform"))
            return returnSelfAfter(L, [&] { node->setAdditionalTransform(&matrix); });
    }
    // A table of neither shape counts as a wrong call too.
    return raiseSetterCount(L, "kt.Node:setAdditionalTransform", argc, 1);
}

int lua_kite_Node_setRotationQuat(lua_State* L)
{
    Node* node = checkNode(L, "setRotationQuat");
    const int argc = argumentCount(L);
    Quaternion quaternion;
    // A single argument that does not convert to a quaternion falls through to the same error as a
    // wrong count.
    if (argc == 1 && luaval_to_quaternion(L, 2, &quaternion, "kt.Node:setRotationQuat"))
        return returnSelfAfter(L, [&] { node->setRotationQuat(quaternion); });
    return raiseSetterCount(L, "kt.Node:setRotationQuat", argc, 1);
}

int lua_kite_Node_setPhysicsBody(lua_State* L)
{
    Node* node = checkNode(L, "setPhysicsBody");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseSetterCount(L, "kt.Node:setPhysicsBody", argc, 1);
    PhysicsBody* body = nullptr;
    // setPhysicsBody(nil) is a valid call: it skips the type test and hands the node a null body.
    // Any other value must pass as a kt.PhysicsBody, since the static_cast below makes no check of
    // its own.
    if (!lua_isnil(L, 2))
    {
        tolua_Error err;
        if (!tolua_isusertype(L, 2, "kt.PhysicsBody", 0, &err))
            return raiseInvalidArguments(L, kStyle, "lua_kite_Node_setPhysicsBody");
        body = static_cast<PhysicsBody*>(tolua_tousertype(L, 2, nullptr));
    }
    return returnSelfAfter(L, [&] { node->setPhysicsBody(body); });
}

int lua_kite_Node_removeFromPhysicsWorld(lua_State* L)
{
    Node* node = checkNode(L, "removeFromPhysicsWorld");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseSetterCount(L, "kt.Node:removeFromPhysicsWorld", argc, 0);
    return returnSelfAfter(L, [&] { node->removeFromPhysicsWorld(); });
}

int lua_kite_Node_getPhysicsBody(lua_State* L)
{
    Node* node = checkNode(L, "getPhysicsBody");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseSetterCount(L, "kt.Node:getPhysicsBody", argc, 0);
    // A null body goes out as nil, so scripts can test the result directly.
    object_to_luaval(L, "kt.PhysicsBody", node->getPhysicsBody());
    return 1;
}

int lua_kite_Scene_getPhysicsWorld(lua_State* L)
{
    auto* scene = checkManualSelf<Scene>(L, "kt.Scene", "getPhysicsWorld");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseSetterCount(L, "kt.Scene:getPhysicsWorld", argc, 0);
    // The world is not reference counted: it goes out as plain user data of its class's Lua type.
    object_to_luaval(L, "kt.PhysicsWorld", scene->getPhysicsWorld());
    return 1;
}

int lua_kite_Scene_createWithPhysics(lua_State* L)
{
    const int argc = argumentCount(L);
    // Uses the Static kind and checks no self, since the call is made on the class and there is no
    // scene yet.
    if (argc != 0)
        return raiseWrongCount(L, kStyle, WrongCount::Static, "kt.Scene:createWithPhysics", argc,
                               0);
    object_to_luaval(L, "kt.Scene", Scene::createWithPhysics());
    return 1;
}

int lua_kite_Application_isIOS64bit(lua_State* L)
{
    auto* application = checkManualSelf<Application>(L, "kt.Application", "isIOS64bit");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseSetterCount(L, "kt.Application:isIOS64bit", argc, 0);
    // The answer rests on the target platform alone: iPhone and iPad give true, the others false.
    // The word size is not looked at.
    const auto platform = application->getTargetPlatform();
    lua_pushboolean(L, platform == Application::Platform::OS_IPHONE
                           || platform == Application::Platform::OS_IPAD);
    return 1;
}

// The window point to world point conversion, in the camera's two forms: with an explicit
// viewport (the third table only gives the result's shape) or through the camera's own one.
int lua_kite_Camera_unproject(lua_State* L)
{
    auto* camera = checkManualSelf<Camera>(L, "kt.Camera", "unproject");
    const int argc = argumentCount(L);
    if (argc == 3)
    {
        Size viewport;
        Vec3 source;
        Vec3 destination;
        // The arguments are the viewport size, the window point and the result table, in that
        // order. If one does not convert, the later ones are not read, the camera is not asked and
        // the call returns nothing.
        if (!luaval_to_size(L, 2, &viewport, "kt.Camera:unproject")
            || !luaval_to_vec3(L, 3, &source, "kt.Camera:unproject")
            || !luaval_to_vec3(L, 4, &destination, "kt.Camera:unproject"))
            return 0;
        // The camera receives destination by address, with the script's values still in it. The
        // script takes the world point from the return value pushed next.
        camera->unproject(viewport, &source, &destination);
        vec3_to_luaval(L, destination);
        return 1;
    }
    if (argc == 1)
    {
        Vec3 point;
        // This form raises on a point that does not convert, whereas the three-argument form
        // returns nothing.
        if (!lua_istable(L, 2) || !luaval_to_vec3(L, 2, &point, "kt.Camera:unproject"))
            return raiseInvalidArguments(L, kStyle, "lua_kite_Camera_unproject");
        vec3_to_luaval(L, camera->unproject(point));
        return 1;
    }
    // Reached with 0, 2 or more than 3 arguments; the message names 3, the count of the longer
    // form.
    return raiseSetterCount(L, "kt.Camera:unproject", argc, 3);
}

int lua_kite_GLView_getAllTouches(lua_State* L)
{
    auto* view = checkManualSelf<GLView>(L, "kt.GLView", "getAllTouches");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseSetterCount(L, "kt.GLView:getAllTouches", argc, 0);
    lua_newtable(L);
    int index = 1;
    for (Touch* touch : view->getAllTouches())
    {
        // A null touch is skipped without using up an index, so the table has no gaps: A, null, B
        // becomes A at 1 and B at 2. A hole would stop ipairs early and make the table's length
        // unreliable.
        if (touch == nullptr)
            continue;
        object_to_luaval(L, "kt.Touch", touch);
        // lua_rawseti pops the touch just pushed, which leaves the table on top for the next round
        // and for the return.
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

// Scripts reach a binding by the name listed here, so a new function needs an entry above the null
// pair that ends the table.
const luaL_Reg kNodeMethods[] = {
    {"registerScriptHandler", lua_kite_Node_registerScriptHandler},
    {"unregisterScriptHandler", lua_kite_Node_unregisterScriptHandler},
    {"scheduleUpdateWithPriorityLua", lua_kite_Node_scheduleUpdateWithPriorityLua},
    {"unscheduleUpdate", lua_kite_Node_unscheduleUpdate},
    {"getPosition", lua_kite_Node_getPosition},
    {"setContentSize", lua_kite_Node_setContentSize},
    {"setAnchorPoint", lua_kite_Node_setAnchorPoint},
    {"enumerateChildren", lua_kite_Node_enumerateChildren},
    {"setAdditionalTransform", lua_kite_Node_setAdditionalTransform},
    {"setRotationQuat", lua_kite_Node_setRotationQuat},
    {"setPhysicsBody", lua_kite_Node_setPhysicsBody},
    {"removeFromPhysicsWorld", lua_kite_Node_removeFromPhysicsWorld},
    {"getPhysicsBody", lua_kite_Node_getPhysicsBody},
    {nullptr, nullptr},
};

// Holds both kinds of call: getPhysicsWorld works on a scene, createWithPhysics on the class.
const luaL_Reg kSceneMethods[] = {
    {"getPhysicsWorld", lua_kite_Scene_getPhysicsWorld},
    {"createWithPhysics", lua_kite_Scene_createWithPhysics},
    {nullptr, nullptr},
};

const luaL_Reg kApplicationMethods[] = {
    {"isIOS64bit", lua_kite_Application_isIOS64bit},
    {nullptr, nullptr},
};

const luaL_Reg kCameraMethods[] = {
    {"unproject", lua_kite_Camera_unproject},
    {nullptr, nullptr},
};

const luaL_Reg kGLViewMethods[] = {
    {"getAllTouches", lua_kite_GLView_getAllTouches},
    {nullptr, nullptr},
};

} // namespace

void addNodeManualMethods(lua_State* L)
{
    // This name must stay equal to the one checkNode tests self against.
    addMethods(L, "kt.Node", kNodeMethods);
}

void addSceneManualMethods(lua_State* L)
{
    addMethods(L, "kt.Scene", kSceneMethods);
}

void addApplicationManualMethods(lua_State* L)
{
    addMethods(L, "kt.Application", kApplicationMethods);
}

void addGLViewManualMethods(lua_State* L)
{
    addMethods(L, "kt.GLView", kGLViewMethods);
}

void addCameraManualMethods(lua_State* L)
{
    // As with kt.Node, unproject checks self against this same name.
    addMethods(L, "kt.Camera", kCameraMethods);
}

} // namespace kite::luabinding
