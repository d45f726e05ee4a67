/*
 * Exposes LuaMinXmlHttpRequest to scripts through plain Lua C functions. A call takes the object
 * from stack index 1, converts the arguments after it, forwards to the request and pushes the
 * result if there is one. The request object holds the state, except for the ready-state handler,
 * which is kept by ScriptHandlerMgr. The last function builds the class table that makes the
 * others reachable, so a new method or property needs an entry there too.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_xml_http_request_manual.h"

#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaMinXmlHttpRequest.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaValue.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <string>
#include <vector>

namespace kite {

namespace {

// One string serves to register the metatable, to type new objects and to check `self`, so the
// three have to agree.
constexpr const char* kLuaType = "kt.XMLHttpRequest";

using Request = LuaMinXmlHttpRequest;

Request* self(lua_State* L, const char* method)
{
    return luabinding::checkManualSelf<Request>(L, kLuaType, method);
}

// Raises "'<method>' function of XMLHttpRequest wrong number of arguments: N, was expecting M\n".
int wrongCount(lua_State* L, const char* method, int argc, int expected)
{
    lua_pushfstring(
        L, "'%s' function of XMLHttpRequest wrong number of arguments: %d, was expecting %d\n",
        method, argc, expected);
    // lua_error takes the message from the top of the stack and does not return. The int result is
    // there so that callers can write `return wrongCount(...)`.
    return lua_error(L);
}

// The object, once exactly `expected` arguments follow it; raises the count error otherwise.
Request* selfWithCount(lua_State* L, const char* method, int expected)
{
    Request* request = self(L, method);
    // Index 1 is the object itself, so `request:setRequestHeader("A", "b")` has a top of 3 and an
    // argc of 2.
    const int argc = lua_gettop(L) - 1;
    if (argc != expected)
        wrongCount(L, method, argc, expected);
    return request;
}

// A string or a number as text, zero bytes kept; anything else is the empty string. (A nil where
// a method takes text is refused before.)
std::string text(lua_State* L, int index)
{
    if (!lua_isstring(L, index))
        return {};
    size_t length = 0;
    // lua_isstring also accepts numbers, and lua_tolstring turns such a number into a string in
    // its stack slot: 12 arrives as "12".
    const char* bytes = lua_tolstring(L, index, &length);
    return std::string(bytes, length);
}

int pushText(lua_State* L, const std::string& value)
{
    // Lua makes its own copy of the bytes, so `value` may be a temporary that dies after the call.
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

int pushBytes(lua_State* L, const std::vector<char>& bytes)
{
    // An empty vector may have no storage at all.
    lua_pushlstring(L, bytes.empty() ? "" : bytes.data(), bytes.size());
    return 1;
}

int lua_XMLHttpRequest_new(lua_State* L)
{
    // The class table fills index 1, so the call is `kt.XMLHttpRequest:new()`. With a dot instead
    // of the colon, argc is -1 and the count error is raised.
    const int argc = lua_gettop(L) - 1;
    if (argc != 0)
    {
        lua_pushfstring(L, "%s has wrong number of arguments: %d, was expecting %d \n",
                        "XMLHttpRequest", argc, 0);
        return lua_error(L);
    }
    auto* request = new Request();
    // Hands the creating reference to the autorelease pool, so this function has nothing left to
    // release after the push.
    request->autorelease();
    toluafix_pushusertype_ktobject(L, request, kLuaType);
    return 1;
}

// Properties: the getter takes the object, the setter the object and the value.

int getResponseType(lua_State* L)
{
    lua_pushinteger(L, self(L, "responseType")->getResponseType());
    return 1;
}

int setResponseType(lua_State* L)
{
    Request* request = selfWithCount(L, "setResponseType", 1);
    // lua_tonumber gives 0 for a value that is not a number, so such a value sets type 0 and
    // raises no error.
    request->setResponseType(static_cast<int>(lua_tonumber(L, 2)));
    return 0;
}

int getWithCredentials(lua_State* L)
{
    lua_pushboolean(L, self(L, "withCredentials")->getWithCredentials());
    return 1;
}

int setWithCredentials(lua_State* L)
{
    Request* request = selfWithCount(L, "setWithCredentials", 1);
    // Lua truth applies: just nil and false switch credentials off, while the number 0 switches
    // them on.
    request->setWithCredentials(lua_toboolean(L, 2) != 0);
    return 0;
}

int getTimeout(lua_State* L)
{
    lua_pushnumber(L, self(L, "timeout")->getTimeout());
    return 1;
}

int setTimeout(lua_State* L)
{
    Request* request = selfWithCount(L, "setTimeout", 1);
    request->setTimeout(static_cast<unsigned int>(lua_tonumber(L, 2)));
    return 0;
}

int getReadyState(lua_State* L)
{
    lua_pushinteger(L, self(L, "readyState")->getReadyState());
    return 1;
}

int getStatus(lua_State* L)
{
    lua_pushinteger(L, self(L, "status")->getStatus());
    return 1;
}

int getStatusText(lua_State* L)
{
    return pushText(L, self(L, "statusText")->getStatusText());
}

int getResponseText(lua_State* L)
{
    // Reads the data whatever the ready state, error flag or response type, unlike getResponse.
    return pushBytes(L, self(L, "responseText")->getData());
}

// The response type picks the form: a table of byte values for ARRAY_BUFFER, a string of the raw
// bytes for the rest. ARRAY_BUFFER and JSON push nothing until the request is done, which the
// script sees as nil; other types return the current data at once.
int getResponse(lua_State* L)
{
    Request* request = self(L, "response");
    const int type = request->getResponseType();
    // 4 is DONE in the XMLHttpRequest standard. A request with an error counts as not done even in
    // that state.
    const bool done = request->getReadyState() == 4 && !request->hasError();
    if (type == static_cast<int>(Request::ResponseType::ARRAY_BUFFER))
    {
        if (!done)
            return 0;
        LuaValueArray bytes;
        bytes.reserve(request->getDataSize());
        // Going through unsigned char keeps the values in 0 to 255: where char is signed, the byte
        // 0xFF would otherwise reach the script as -1.
        for (const char byte : request->getData())
            bytes.push_back(LuaValue::intValue(static_cast<unsigned char>(byte)));
        LuaEngine::getInstance()->getLuaStack()->pushLuaValueArray(bytes);
        return 1;
    }
    // JSON is not parsed here. Once done, it falls through and is returned as text for the script
    // to decode.
    if (type == static_cast<int>(Request::ResponseType::JSON) && !done)
        return 0;
    return pushBytes(L, request->getData());
}

int lua_XMLHttpRequest_open(lua_State* L)
{
    Request* request = self(L, "open");
    const int argc = lua_gettop(L) - 1;
    // The third argument is optional, so selfWithCount does not fit and just a minimum is checked.
    if (argc < 2)
        return wrongCount(L, "open", argc, 2);
    // Has to come before text(), which would turn a nil into an empty string.
    luabinding::refuseNilStrings(L, "open", {2, 3});
    // `open("GET", url)` has an argc of 2 and is asynchronous. A third argument decides by its
    // truth, and an explicit nil counts as given, so it means synchronous.
    const bool async = argc < 3 || lua_toboolean(L, 4) != 0;
    request->open(text(L, 2), text(L, 3), async);
    return 0;
}

// Raises no count error: with two or more arguments `withBody` is false and the request is sent
// without a body. An empty string is still a body, passed as a pointer to empty text and not as
// null.
int lua_XMLHttpRequest_send(lua_State* L)
{
    Request* request = self(L, "send");
    const int argc = lua_gettop(L) - 1;
    // A nil body is none, as no body is.
    const bool withBody = argc == 1 && !lua_isnil(L, 2);
    // send() gets a pointer to this local, so it has to stay in scope until the call returns.
    const std::string body = withBody ? text(L, 2) : std::string();
    request->send(withBody ? &body : nullptr);
    return 0;
}

int lua_XMLHttpRequest_abort(lua_State* L)
{
    Request* request = self(L, "abort");
    // With an extra argument the call does nothing and raises no error.
    if (lua_gettop(L) - 1 == 0)
        request->abort();
    return 0;
}

int lua_XMLHttpRequest_setRequestHeader(lua_State* L)
{
    Request* request = selfWithCount(L, "setRequestHeader", 2);
    luabinding::refuseNilStrings(L, "setRequestHeader", {2, 3});
    request->setRequestHeader(text(L, 2), text(L, 3));
    return 0;
}

int lua_XMLHttpRequest_getAllResponseHeaders(lua_State* L)
{
    Request* request = selfWithCount(L, "getAllResponseHeaders", 0);
    // Each header adds one "name: value" line ending in a bare "\n", the last one included.
    // Without headers the script gets an empty string, not nil.
    std::string all;
    for (const auto& [name, value] : request->getHttpHeaders())
        all += name + ": " + value + "\n";
    return pushText(L, all);
}

int lua_XMLHttpRequest_getResponseHeader(lua_State* L)
{
    Request* request = selfWithCount(L, "getResponseHeader", 1);
    luabinding::refuseNilStrings(L, "getResponseHeader", {2});
    // Kept in a local so that find() and end() work on the same container, and so that `found`
    // stays valid until its text is pushed.
    const auto headers = request->getHttpHeaders();
    const auto found = headers.find(text(L, 2));
    if (found == headers.end())
        return 0;
    return pushText(L, found->second);
}

int lua_XMLHttpRequest_registerScriptHandler(lua_State* L)
{
    Request* request = selfWithCount(L, "registerScriptHandler", 1);
    // Checked before toluafix_ref_function, so that no function reference is taken for a wrong
    // argument.
    luaL_checktype(L, 2, LUA_TFUNCTION);
    ScriptHandlerMgr::getInstance()->registerScriptHandler(
        request, toluafix_ref_function(L, 2, 0),
        ScriptHandlerType::XMLHTTPREQUEST_READY_STATE_CHANGE);
    return 0;
}

int lua_XMLHttpRequest_unregisterScriptHandler(lua_State* L)
{
    Request* request = selfWithCount(L, "unregisterScriptHandler", 0);
    // The request and the handler type together identify the entry, so both have to match what
    // registerScriptHandler passed.
    ScriptHandlerMgr::getInstance()->unregisterScriptHandler(
        request, ScriptHandlerType::XMLHTTPREQUEST_READY_STATE_CHANGE);
    return 0;
}

} // namespace

int register_xml_http_request(lua_State* L)
{
    if (L == nullptr)
        return 0;
    tolua_open(L);
    // The type's metatable has to exist before tolua_cclass below, which links the class to it and
    // to its base.
    tolua_usertype(L, kLuaType);
    tolua_module(L, nullptr, 0);
    // A null name means the global table. Each tolua_beginmodule leaves a table on the stack for
    // its tolua_endmodule to remove, so the three begins here need the three ends below.
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    tolua_cclass(L, "XMLHttpRequest", kLuaType, "kt.Ref", nullptr);
    tolua_beginmodule(L, "XMLHttpRequest");
    tolua_variable(L, "responseType", getResponseType, setResponseType);
    tolua_variable(L, "withCredentials", getWithCredentials, setWithCredentials);
    tolua_variable(L, "timeout", getTimeout, setTimeout);
    // The null setters from here on mean that an assignment from a script does not reach the
    // request.
    tolua_variable(L, "readyState", getReadyState, nullptr);
    tolua_variable(L, "status", getStatus, nullptr);
    tolua_variable(L, "statusText", getStatusText, nullptr);
    tolua_variable(L, "responseText", getResponseText, nullptr);
    tolua_variable(L, "response", getResponse, nullptr);
    tolua_function(L, "new", lua_XMLHttpRequest_new);
    tolua_function(L, "open", lua_XMLHttpRequest_open);
    tolua_function(L, "send", lua_XMLHttpRequest_send);
    tolua_function(L, "abort", lua_XMLHttpRequest_abort);
    tolua_function(L, "setRequestHeader", lua_XMLHttpRequest_setRequestHeader);
    tolua_function(L, "getAllResponseHeaders", lua_XMLHttpRequest_getAllResponseHeaders);
    tolua_function(L, "getResponseHeader", lua_XMLHttpRequest_getResponseHeader);
    tolua_function(L, "registerScriptHandler", lua_XMLHttpRequest_registerScriptHandler);
    tolua_function(L, "unregisterScriptHandler", lua_XMLHttpRequest_unregisterScriptHandler);
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
    registerLuaTypeName<LuaMinXmlHttpRequest>("XMLHttpRequest", kLuaType);
    return 0;
}

} // namespace kite
