#include "kite/scripting/lua-bindings/manual/lua_kite_extra_manual.h"

#include "kite/extra/HTTPRequest.h"
#include "kite/extra/Native.h"
#include "kite/extra/Store.h"
#include "kite/platform/FileUtils.h"
#include "kite/scene/NodeServices.h"
#include "kite/scripting/lua-bindings/manual/CryptoForLua.h"
#include "kite/scripting/lua-bindings/manual/ExtraBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaExtraScriptListeners.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <cstdlib>
#include <set>
#include <string>

namespace kite {

namespace {

using CryptoForLua = extra::CryptoForLua;

// (data, data length, key, key length), each length checked against its string.
template <class Operation>
int withDataAndKey(lua_State* L, const char* method, Operation operation)
{
    size_t dataBytes = 0;
    size_t keyBytes = 0;
    const char* data = extrabinding::requiredBytes(L, 2, method, &dataBytes);
    const size_t length = extrabinding::checkedLength(L, 3, dataBytes, method);
    const char* key = extrabinding::requiredBytes(L, 4, method, &keyBytes);
    const size_t keyLength = extrabinding::checkedLength(L, 5, keyBytes, method);
    return operation(data, length, key, keyLength);
}

// (listener, URL, method): the new request, pushed, or nil; started when `start` is set.
int createRequest(lua_State* L, const char* where, bool start)
{
    const char* url = extrabinding::requiredString(L, 3, where);
    const int method = static_cast<int>(extrabinding::number(L, 4));
    LuaExtraScriptListeners::installOnce();
    // Last: from here on the request owns the handler.
    const int listener = extrabinding::function(L, 2);
    extra::HTTPRequest* request = extra::HTTPRequest::createWithUrl(listener, url, method);
    if (request == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    if (start)
        request->start(NodeServices::get().scheduler);
    toluafix_pushusertype_ktobject(L, request, "HTTPRequest");
    return 1;
}

} // namespace

int lua_kite_extra_Crypto_encryptAES256(lua_State* L)
{
    return withDataAndKey(
        L, "kt.Crypto.encryptAES256", [L](auto data, auto length, auto key, auto keyLength) {
            return CryptoForLua::cryptAES256ForLua(L, false, data, length, key, keyLength);
        });
}

int lua_kite_extra_Crypto_decryptAES256(lua_State* L)
{
    return withDataAndKey(
        L, "kt.Crypto.decryptAES256", [L](auto data, auto length, auto key, auto keyLength) {
            return CryptoForLua::cryptAES256ForLua(L, true, data, length, key, keyLength);
        });
}

int lua_kite_extra_Crypto_encryptXXTEA(lua_State* L)
{
    return withDataAndKey(L, "kt.Crypto.encryptXXTEA",
                          [L](auto data, auto length, auto key, auto keyLength) {
                              return CryptoForLua::encryptXXTEA(L, data, length, key, keyLength);
                          });
}

int lua_kite_extra_Crypto_decryptXXTEA(lua_State* L)
{
    return withDataAndKey(L, "kt.Crypto.decryptXXTEA",
                          [L](auto data, auto length, auto key, auto keyLength) {
                              return CryptoForLua::decryptXXTEA(L, data, length, key, keyLength);
                          });
}

int lua_kite_extra_Crypto_encodeBase64(lua_State* L)
{
    const char* method = "kt.Crypto.encodeBase64";
    size_t dataBytes = 0;
    const char* data = extrabinding::requiredBytes(L, 2, method, &dataBytes);
    const size_t length = extrabinding::checkedLength(L, 3, dataBytes, method);
    return CryptoForLua::codeBase64ForLua(L, false, data, length);
}

int lua_kite_extra_Crypto_decodeBase64(lua_State* L)
{
    const char* text = extrabinding::requiredString(L, 2, "kt.Crypto.decodeBase64");
    return CryptoForLua::codeBase64ForLua(L, true, text, 0);
}

int lua_kite_extra_Crypto_MD5(lua_State* L)
{
    size_t length = 0;
    const char* data = extrabinding::requiredBytes(L, 2, "kt.Crypto.MD5", &length);
    return CryptoForLua::MD5(L, data, length, extrabinding::boolean(L, 3));
}

int lua_kite_extra_Crypto_MD5File(lua_State* L)
{
    return CryptoForLua::MD5File(L, extrabinding::requiredString(L, 2, "kt.Crypto.MD5File"));
}

int lua_kite_extra_HTTPRequest_createWithUrl(lua_State* L)
{
    return createRequest(L, "kt.HTTPRequest.createWithUrl", false);
}

int lua_kite_extra_Network_createHTTPRequest(lua_State* L)
{
    return createRequest(L, "kt.Network.createHTTPRequest", true);
}

int lua_kite_extra_Native_showAlert(lua_State* L)
{
    LuaExtraScriptListeners::installOnce();
    extra::Native::showAlert(extrabinding::function(L, 2));
    return 0;
}

int lua_kite_extra_Store_postInitWithTransactionListener(lua_State* L)
{
    auto* self = extrabinding::checkSelf<extra::Store>(L, "Store",
                                                       "kt.Store.postInitWithTransactionListener");
    LuaExtraScriptListeners::installOnce();
    self->postInitWithTransactionListener(extrabinding::function(L, 2));
    return 0;
}

// Takes its two arguments from the top of the stack: the listener last, the table of product ids
// below it. Strings and numbers (as their text) become ids; other values are skipped.
int lua_kite_extra_Store_loadProducts(lua_State* L)
{
    auto* self = extrabinding::checkSelf<extra::Store>(L, "Store", "kt.Store.loadProducts");
    if (self->isLoadingProducts() || lua_gettop(L) < 2 || !lua_isfunction(L, -1)
        || !lua_istable(L, -2))
        return 0;
    std::set<std::string> productIds;
    const int table = lua_gettop(L) - 1;
    for (int index = 1, count = static_cast<int>(lua_objlen(L, table)); index <= count; ++index)
    {
        lua_rawgeti(L, table, index);
        // A number's text is taken from a copy, so the table keeps its number.
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
        {
            lua_pushvalue(L, -1);
            size_t length = 0;
            const char* id = lua_tolstring(L, -1, &length);
            productIds.emplace(id, length);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    LuaExtraScriptListeners::installOnce();
    self->loadProducts(productIds, extrabinding::function(L, lua_gettop(L)));
    return 0;
}

int lua_kite_extra_HTTPRequest_getResponseData(lua_State* L)
{
    auto* self = extrabinding::checkSelf<extra::HTTPRequest>(L, "HTTPRequest",
                                                             "kt.HTTPRequest.getResponseData");
    const std::string& data = self->getResponseData();
    lua_settop(L, 0);
    lua_pushlstring(L, data.data(), data.size());
    return 1;
}

int lua_kite_extra_HelperFunc_getFileData(lua_State* L)
{
    const char* path = extrabinding::requiredString(L, 2, "kt.HelperFunc.getFileData");
    ssize_t size = 0;
    unsigned char* bytes = nullptr;
    if (FileUtils* files = FileUtils::getInstance())
        bytes = files->getFileData(path, "rb", &size);
    lua_settop(L, 0);
    if (bytes && size > 0)
        lua_pushlstring(L, reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    else
        lua_pushnil(L);
    std::free(bytes);
    return 1;
}

} // namespace kite
