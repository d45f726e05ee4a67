/*
 * Exposes LuaWebSocket to scripts in two steps: register_web_socket builds the class with its
 * creators and basic calls, then register_web_socket_manual adds the handler methods to the
 * finished class table. Creators check their arguments, then share pushNewSocket, which starts the
 * socket and hands it to Lua. Instance methods get the socket through checkSelf and do nothing, or
 * report -1, when the object is gone. Event handlers are kept in ScriptHandlerMgr under the socket
 * and an event type.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_web_socket_manual.h"

#include "kite/platform/__Array.h"
#include "kite/platform/__String.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/LuaWebSocket.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <string>
#include <vector>

namespace kite {

namespace {

constexpr const char* kLuaType = "kt.WebSocket";

int raiseArgumentError(lua_State* L, const char* name, tolua_Error* err)
{
    const std::string text = std::string("#ferror in function '") + name + "'.";
    return luabinding::raiseToluaError(L, text.c_str(), err);
}

// Checks the class table, a URL string (not nil) and what `more` adds from position 3 on, then
// nothing.
template <class More>
void checkClassCall(lua_State* L, const char* name, int count, More more)
{
    // The checks stop at the first failure, so err describes that one. Here count is the number of
    // arguments after the URL: createByAProtocol passes 1, so position 4 must be empty.
    tolua_Error err;
    if (!tolua_isusertable(L, 1, kLuaType, 0, &err) || !luabinding::isStringArgument(L, 2, &err)
        || !more(&err) || !tolua_isnoobj(L, 3 + count, &err))
        raiseArgumentError(L, name, &err);
}

int pushNewSocket(lua_State* L, const std::vector<std::string>* protocols)
{
    auto* socket = new LuaWebSocket();
    // protocols may be null, meaning that none were given, and otherwise points to a local vector
    // of the caller, which lives until this call returns. The URL at position 2 must have been
    // checked before.
    socket->init(*socket, tolua_tostring(L, 2, ""), protocols);
    return luabinding::pushConstructed(L, socket, kLuaType);
}

// The socket, once the arguments from position 2 on pass `more` and nothing follows them; null
// when the user data's object is gone.
template <class More>
LuaWebSocket* checkSelf(lua_State* L, const char* name, int count, More more)
{
    // Here count covers the arguments after the socket: registerScriptHandler passes 2, so
    // position 4 must be empty. Callers must test the result for null before using it.
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kLuaType, 0, &err) || !more(&err)
        || !tolua_isnoobj(L, 2 + count, &err))
        raiseArgumentError(L, name, &err);
    return static_cast<LuaWebSocket*>(tolua_tousertype(L, 1, nullptr));
}

LuaWebSocket* checkSelf(lua_State* L, const char* name)
{
    return checkSelf(L, name, 0, [](tolua_Error*) { return true; });
}

int lua_WebSocket_create(lua_State* L)
{
    checkClassCall(L, "create", 0, [](tolua_Error*) { return true; });
    return pushNewSocket(L, nullptr);
}

int lua_WebSocket_createByAProtocol(lua_State* L)
{
    checkClassCall(L, "createByAProtocol", 1,
                   [L](tolua_Error* err) { return luabinding::isStringArgument(L, 3, err); });
    const std::vector<std::string> protocols = {tolua_tostring(L, 3, "")};
    return pushNewSocket(L, &protocols);
}

int lua_WebSocket_createByProtocolArray(lua_State* L)
{
    checkClassCall(L, "createByProtocolArray", 1, [L](tolua_Error* err) {
        return tolua_isusertype(L, 3, "KTArray", 0, err) != 0;
    });
    std::vector<std::string> protocols;
    if (auto* array = static_cast<__Array*>(tolua_tousertype(L, 3, nullptr)))
    {
        // A null element ends the list, while an element that is not a __String is skipped. With
        // "a", a number object and "b", the socket is offered "a" and "b".
        for (ssize_t i = 0; i < array->count(); ++i)
        {
            Ref* element = array->objectAtIndex(i);
            if (element == nullptr)
                break;
            if (auto* name = dynamic_cast<__String*>(element))
                protocols.push_back(name->getString());
        }
    }
    return pushNewSocket(L, &protocols);
}

int lua_WebSocket_getReadyState(lua_State* L)
{
    LuaWebSocket* socket = checkSelf(L, "getReadyState");
    // -1 stands for a socket whose object is gone, so a script can tell it from the states of a
    // live one.
    lua_pushinteger(L, socket ? static_cast<int>(socket->getReadyState()) : -1);
    return 1;
}

int lua_WebSocket_close(lua_State* L)
{
    if (LuaWebSocket* socket = checkSelf(L, "close"))
        socket->close();
    return 0;
}

int lua_WebSocket_sendString(lua_State* L)
{
    LuaWebSocket* socket = checkSelf(L, "sendString", 1, [L](tolua_Error* err) {
        return luabinding::isStringArgument(L, 2, err);
    });
    // The length is taken from Lua instead of searching for a terminator, so a string with zero
    // bytes inside is sent whole.
    size_t length = 0;
    const char* bytes = lua_tolstring(L, 2, &length);
    if (socket)
        socket->sendString(std::string(bytes, length));
    return 0;
}

// Scripts count event types from 0, and the number is added to WEBSOCKET_OPEN: 0 gives
// WEBSOCKET_OPEN itself and 2 the value two after it. This relies on the order of the enum.
// Fractions are cut off, so 1.9 counts as 1.
ScriptHandlerMgr::HandlerType handlerType(lua_State* L, int index)
{
    return static_cast<ScriptHandlerMgr::HandlerType>(
        static_cast<int>(ScriptHandlerMgr::HandlerType::WEBSOCKET_OPEN)
        + static_cast<int>(lua_tonumber(L, index)));
}

int lua_WebSocket_registerScriptHandler(lua_State* L)
{
    LuaWebSocket* socket = checkSelf(L, "registerScriptHandler", 2, [L](tolua_Error* err) {
        return toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, err) && tolua_isnumber(L, 3, 0, err);
    });
    // The function is referenced only when the socket exists, so a call on a dead object leaves no
    // reference behind.
    if (socket)
        ScriptHandlerMgr::getInstance()->registerScriptHandler(
            socket, toluafix_ref_function(L, 2, 0), handlerType(L, 3));
    return 0;
}

int lua_WebSocket_unregisterScriptHandler(lua_State* L)
{
    LuaWebSocket* socket = checkSelf(L, "unregisterScriptHandler", 1, [L](tolua_Error* err) {
        return tolua_isnumber(L, 2, 0, err) != 0;
    });
    if (socket)
        ScriptHandlerMgr::getInstance()->unregisterScriptHandler(socket, handlerType(L, 2));
    return 0;
}

} // namespace

int register_web_socket(lua_State* L)
{
    if (L == nullptr)
        return 0;
    tolua_open(L);
    tolua_usertype(L, kLuaType);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    // The collector passed here lets Lua's garbage collection dispose of sockets that the creators
    // pushed as owned by Lua.
    tolua_cclass(L, "WebSocket", kLuaType, "", luabinding::collectOwnedObject<LuaWebSocket>);
    tolua_beginmodule(L, "WebSocket");
    tolua_function(L, "create", lua_WebSocket_create);
    tolua_function(L, "createByAProtocol", lua_WebSocket_createByAProtocol);
    tolua_function(L, "createByProtocolArray", lua_WebSocket_createByProtocolArray);
    tolua_function(L, "getReadyState", lua_WebSocket_getReadyState);
    tolua_function(L, "close", lua_WebSocket_close);
    tolua_function(L, "sendString", lua_WebSocket_sendString);
    // Each beginmodule needs its endmodule: these three close WebSocket, kt and the global table,
    // in that order.
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}

int register_web_socket_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    // tolua keeps a class's metatable in the registry under its type name. It is there only after
    // register_web_socket has run; otherwise the lookup gives nil and no methods are added.
    lua_pushstring(L, kLuaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, "registerScriptHandler");
        lua_pushcfunction(L, lua_WebSocket_registerScriptHandler);
        lua_rawset(L, -3);
        lua_pushstring(L, "unregisterScriptHandler");
        lua_pushcfunction(L, lua_WebSocket_unregisterScriptHandler);
        lua_rawset(L, -3);
    }
    // Removes the looked-up value, table or nil, so the stack is left as it was found.
    lua_pop(L, 1);
    return 0;
}

} // namespace kite
