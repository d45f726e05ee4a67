#include "kite/scripting/lua-bindings/manual/lua_kite_scenebuilder_manual.h"

#include "kite/actions/CallFunc.h"
#include "kite/editor-support/scene-builder/SBAnimationManager.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/frame/Director.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/SBProxy.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/runtime/StringUtils.h"

namespace kite {

namespace {

using luabinding::WrongCount;

// These methods word their errors without the calling line's position.
int raiseCount(lua_State* L, const char* signature, int argc, int expected)
{
    return luabinding::raiseWrongCount(L, luabinding::ModuleStyle{}, WrongCount::Handler, signature,
                                       argc, expected);
}

// load(name [, owner [, parentSize]]): the document's root, or nil. Arguments that do not convert
// load nothing and return nothing.
int lua_kite_scenebuilder_SBReader_load(lua_State* L)
{
    auto* reader = luabinding::checkManualSelf<scenebuilder::SBReader>(L, "kt.SBReader", "load");
    if (!reader)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc < 1 || argc > 3)
        return raiseCount(L, "kt.SBReader:load", argc, 1);
    luabinding::refuseNilStrings(L, "load", {2});
    std::string name;
    if (!luaval_to_std_string(L, 2, &name, "kt.SBReader:load"))
        return 0;
    Ref* owner = nullptr;
    if (argc >= 2 && !luabinding::fetchObject(L, 3, "kt.Ref", &owner, "kt.SBReader:load"))
        return 0;
    Size parentSize = Director::getInstance()->getWinSize();
    if (argc == 3 && !luaval_to_size(L, 4, &parentSize, "kt.SBReader:load"))
        return 0;
    luabinding::pushObject(L, reader->load(name.c_str(), owner, parentSize), "kt.Node");
    return 1;
}

// Registers a script's call-function action under a callback keyframe's key ("1:onShine").
int lua_kite_scenebuilder_SBAnimationManager_setCallFuncForLuaCallbackNamed(lua_State* L)
{
    auto* manager = luabinding::checkManualSelf<scenebuilder::SBAnimationManager>(
        L, "kt.SBAnimationManager", "setCallFuncForLuaCallbackNamed");
    if (!manager)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 2)
        return raiseCount(L, "kt.SBAnimationManager:setCallFuncForLuaCallbackNamed", argc, 2);
    luabinding::refuseNilStrings(L, "setCallFuncForLuaCallbackNamed", {3});
    CallFunc* function = nullptr;
    std::string key;
    if (!luabinding::fetchRequiredObject(L, 2, "kt.CallFunc", &function,
                                         "kt.SBAnimationManager:setCallFuncForLuaCallbackNamed")
        || !luaval_to_std_string(L, 3, &key,
                                 "kt.SBAnimationManager:setCallFuncForLuaCallbackNamed"))
        return 0;
    manager->setCallFuncForLuaCallbackNamed(function, key);
    return 0;
}

// The proxy's own count texts, worded as scripts have always seen them.
int raiseText(lua_State* L, const std::string& text)
{
    lua_pushstring(L, text.c_str());
    return lua_error(L);
}

const char* const kProxyCount =
    "%s function of SBProxy has wrong number of arguments: %d, was expecting %d\n";
const char* const kProxyReaderCount =
    "%s function of SBProxy  has wrong number of arguments: %d, was expecting %d\n";
const char* const kProxyNodeCount = " %s has wrong number of arguments: %d, was expecting %d\n";

SBProxy* proxyOf(lua_State* L, const char* method)
{
    return luabinding::checkManualSelf<SBProxy>(L, "kt.SBProxy", method);
}

int lua_kite_SBProxy_create(lua_State* L)
{
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseText(L, StringUtils::format(kProxyCount, "kt.SBProxy:create", argc, 0));
    luabinding::pushObject(L, SBProxy::create(), "kt.SBProxy");
    return 1;
}

int lua_kite_SBProxy_createSBReader(lua_State* L)
{
    SBProxy* proxy = proxyOf(L, "createSBReader");
    if (!proxy)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 0)
        return raiseText(
            L, StringUtils::format(kProxyReaderCount, "kt.SBProxy:createSBReader", argc, 0));
    luabinding::pushObject(L, proxy->createSBReader(), "kt.SBReader");
    return 1;
}

// readSBFromFile(name, reader [, owned]): owned by the proxy unless the flag is false.
int lua_kite_SBProxy_readSBFromFile(lua_State* L)
{
    SBProxy* proxy = proxyOf(L, "readSBFromFile");
    if (!proxy)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 2 && argc != 3)
        return raiseText(
            L, StringUtils::format(kProxyReaderCount, "kt.SBProxy:readSBFromFile", argc, 2));
    luabinding::refuseNilStrings(L, "readSBFromFile", {2});
    const char* name = lua_isstring(L, 2) ? lua_tostring(L, 2) : nullptr;
    scenebuilder::SBReader* reader = nullptr;
    if (!luabinding::fetchObject(L, 3, "kt.SBReader", &reader, "kt.SBProxy:readSBFromFile"))
        return 0;
    const bool owned = argc < 3 || lua_toboolean(L, 4);
    luabinding::pushObject(L, proxy->readSBFromFile(name, reader, owned), "kt.Node");
    return 1;
}

int lua_kite_SBProxy_getNodeTypeName(lua_State* L)
{
    SBProxy* proxy = proxyOf(L, "getNodeTypeName");
    if (!proxy)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return raiseText(
            L, StringUtils::format(kProxyNodeCount, "kt.SBProxy:getNodeTypeName", argc, 1));
    Node* node = nullptr;
    if (!luabinding::fetchObject(L, 2, "kt.Node", &node, "kt.SBProxy:getNodeTypeName"))
        return 0;
    const char* name = proxy->getNodeTypeName(node);
    if (name)
        lua_pushstring(L, name);
    else
        lua_pushnil(L);
    return 1;
}

// setCallback(node, function [, events]): the events default to a touch down.
int lua_kite_SBProxy_setCallback(lua_State* L)
{
    SBProxy* proxy = proxyOf(L, "setCallback");
    if (!proxy)
        return 0;
    const int argc = luabinding::argumentCount(L);
    if (argc != 2 && argc != 3)
        return raiseText(L,
                         StringUtils::format(kProxyNodeCount, "kt.SBProxy:setCallback", argc, 2));
    Node* node = nullptr;
    if (!luabinding::fetchRequiredObject(L, 2, "kt.Node", &node, "kt.SBProxy:setCallback")
        || !lua_isfunction(L, 3))
        return 0;
    const int handler = toluafix_ref_function(L, 3, 0);
    const int events = argc == 3 ? static_cast<int>(lua_tonumber(L, 4)) : 1;
    proxy->setCallback(node, handler, events);
    return 0;
}

const luaL_Reg kProxyMethods[] = {
    {"create", lua_kite_SBProxy_create},
    {"createSBReader", lua_kite_SBProxy_createSBReader},
    {"readSBFromFile", lua_kite_SBProxy_readSBFromFile},
    {"getNodeTypeName", lua_kite_SBProxy_getNodeTypeName},
    {"setCallback", lua_kite_SBProxy_setCallback},
    {nullptr, nullptr},
};

const luaL_Reg kReaderMethods[] = {
    {"load", lua_kite_scenebuilder_SBReader_load},
    {nullptr, nullptr},
};

const luaL_Reg kManagerMethods[] = {
    {"setCallFuncForLuaCallbackNamed",
     lua_kite_scenebuilder_SBAnimationManager_setCallFuncForLuaCallbackNamed},
    {nullptr, nullptr},
};

} // namespace

int register_sb_proxy(lua_State* L)
{
    tolua_open(L);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    luabinding::registerClass<SBProxy, false>(L, "SBProxy", "kt.SBProxy", "kt.Layer",
                                              kProxyMethods);
    tolua_endmodule(L);
    return 1;
}

int register_all_kite_scenebuilder_manual(lua_State* L)
{
    register_sb_proxy(L);
    luabinding::addMethods(L, "kt.SBReader", kReaderMethods);
    luabinding::addMethods(L, "kt.SBAnimationManager", kManagerMethods);
    return 1;
}

} // namespace kite
