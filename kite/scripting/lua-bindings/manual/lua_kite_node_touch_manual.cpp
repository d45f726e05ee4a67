#include "kite/scripting/lua-bindings/manual/lua_kite_node_touch_manual.h"

#include "kite/frame/Director.h"
#include "kite/runtime/Log.h"
#include "kite/scene/CascadeBoundingBox.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaEventNode.h"
#include "kite/scripting/lua-bindings/manual/LuaNodeManager.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTouchEventManager.h"

namespace kite {

namespace {

using luabinding::checkManualSelf;

Node* checkNode(lua_State* L, const char* methodName)
{
    return checkManualSelf<Node>(L, "kt.Node", methodName);
}

LuaEventNode* eventNodeOf(Node* node, bool create)
{
    LuaNodeManager* registry =
        create ? LuaNodeManager::getInstance() : LuaNodeManager::getInstanceIfExists();
    return registry != nullptr ? registry->getLuaNodeByNode(node, create) : nullptr;
}

bool flagArgument(lua_State* L)
{
    return tolua_toboolean(L, 2, 0) != 0;
}

int lua_kite_LuaLoadChunksFromZIP(lua_State* L)
{
    return LuaEngine::getInstance()->getLuaStack()->luaLoadChunksFromZIP(L);
}

// A flag of the node's event node; false when it has none.
int pushFlag(lua_State* L, const char* methodName, bool (LuaEventNode::*get)() const)
{
    LuaEventNode* eventNode = eventNodeOf(checkNode(L, methodName), false);
    lua_pushboolean(L, eventNode != nullptr && (eventNode->*get)());
    return 1;
}

// Sets a flag, making the event node first when `create` asks for it.
int storeFlag(lua_State* L, const char* methodName, void (LuaEventNode::*set)(bool), bool create)
{
    Node* node = checkNode(L, methodName);
    if (LuaEventNode* eventNode = eventNodeOf(node, create))
        (eventNode->*set)(flagArgument(L));
    return 0;
}

int lua_kite_Node_isTouchEnabled(lua_State* L)
{
    return pushFlag(L, "isTouchEnabled", &LuaEventNode::isTouchEnabled);
}

// Only enabling makes an event node: disabling a node that never used touch changes nothing.
int lua_kite_Node_setTouchEnabled(lua_State* L)
{
    return storeFlag(L, "setTouchEnabled", &LuaEventNode::setTouchEnabled, flagArgument(L));
}

int lua_kite_Node_isTouchSwallowEnabled(lua_State* L)
{
    return pushFlag(L, "isTouchSwallowEnabled", &LuaEventNode::isTouchSwallowEnabled);
}

int lua_kite_Node_setTouchSwallowEnabled(lua_State* L)
{
    return storeFlag(L, "setTouchSwallowEnabled", &LuaEventNode::setTouchSwallowEnabled, true);
}

int lua_kite_Node_isTouchCaptureEnabled(lua_State* L)
{
    return pushFlag(L, "isTouchCaptureEnabled", &LuaEventNode::isTouchCaptureEnabled);
}

int lua_kite_Node_setTouchCaptureEnabled(lua_State* L)
{
    return storeFlag(L, "setTouchCaptureEnabled", &LuaEventNode::setTouchCaptureEnabled, true);
}

int lua_kite_Node_setTouchMode(lua_State* L)
{
    Node* node = checkNode(L, "setTouchMode");
    int mode = static_cast<int>(tolua_tonumber(L, 2, 0));
    // The dispatcher knows two modes only: anything else follows one touch at a time.
    if (mode != 0 && mode != 1)
    {
        log("kt.Node:setTouchMode: unknown touch mode %d, using 1 (one touch at a time)", mode);
        mode = 1;
    }
    if (LuaEventNode* eventNode = eventNodeOf(node, true))
        eventNode->setTouchMode(mode);
    return 0;
}

int lua_kite_Node_getTouchMode(lua_State* L)
{
    Node* node = checkNode(L, "getTouchMode");
    LuaEventNode* eventNode = eventNodeOf(node, false);
    lua_pushinteger(L, eventNode != nullptr ? eventNode->getTouchMode() : 1);
    return 1;
}

int lua_kite_Node_removeTouchEvent(lua_State* L)
{
    Node* node = checkNode(L, "removeTouchEvent");
    LuaNodeManager::forgetNode(node->getObjectId());
    lua_pushvalue(L, 1);
    return 1;
}

int lua_kite_Node_getCascadeBoundingBox(lua_State* L)
{
    Node* node = checkNode(L, "getCascadeBoundingBox");
    if (lua_gettop(L) != 1)
        return 0;
    rect_to_luaval(L, utils::getCascadeBoundingBox(node));
    return 1;
}

const luaL_Reg kNodeTouchMethods[] = {
    {"isTouchEnabled", lua_kite_Node_isTouchEnabled},
    {"setTouchEnabled", lua_kite_Node_setTouchEnabled},
    {"isTouchSwallowEnabled", lua_kite_Node_isTouchSwallowEnabled},
    {"setTouchSwallowEnabled", lua_kite_Node_setTouchSwallowEnabled},
    {"isTouchCaptureEnabled", lua_kite_Node_isTouchCaptureEnabled},
    {"setTouchCaptureEnabled", lua_kite_Node_setTouchCaptureEnabled},
    {"setTouchMode", lua_kite_Node_setTouchMode},
    {"getTouchMode", lua_kite_Node_getTouchMode},
    {"removeTouchEvent", lua_kite_Node_removeTouchEvent},
    {"getCascadeBoundingBox", lua_kite_Node_getCascadeBoundingBox},
    {nullptr, nullptr},
};

// The touch manager listens on one Director's dispatcher and the registry names that Director's
// nodes: neither may outlive a reset.
void forgetScriptTouches()
{
    LuaTouchEventManager::destroyInstance();
    LuaNodeManager::destroyInstance();
}

} // namespace

int register_kite_node_touch_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    lua_getglobal(L, "kt");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setglobal(L, "kt");
    }
    lua_pushcfunction(L, lua_kite_LuaLoadChunksFromZIP);
    lua_setfield(L, -2, "LuaLoadChunksFromZIP");
    lua_pop(L, 1);
    luabinding::addMethods(L, "kt.Node", kNodeTouchMethods);
    Director::addResetHook(forgetScriptTouches);
    return 0;
}

} // namespace kite
