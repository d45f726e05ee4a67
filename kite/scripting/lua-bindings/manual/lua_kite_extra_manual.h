#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

// The extra services' methods whose engine operation pushes its own value, or that take a Lua
// function: the generated module (kite_extra) lists them in its class tables in their places.
namespace kite {

int lua_kite_extra_Crypto_encryptAES256(lua_State* L);
int lua_kite_extra_Crypto_decryptAES256(lua_State* L);
int lua_kite_extra_Crypto_encryptXXTEA(lua_State* L);
int lua_kite_extra_Crypto_decryptXXTEA(lua_State* L);
int lua_kite_extra_Crypto_encodeBase64(lua_State* L);
int lua_kite_extra_Crypto_decodeBase64(lua_State* L);
int lua_kite_extra_Crypto_MD5(lua_State* L);
int lua_kite_extra_Crypto_MD5File(lua_State* L);
int lua_kite_extra_HTTPRequest_createWithUrl(lua_State* L);
int lua_kite_extra_HTTPRequest_getResponseData(lua_State* L);
int lua_kite_extra_HelperFunc_getFileData(lua_State* L);
int lua_kite_extra_Native_showAlert(lua_State* L);
int lua_kite_extra_Network_createHTTPRequest(lua_State* L);
int lua_kite_extra_Store_postInitWithTransactionListener(lua_State* L);
int lua_kite_extra_Store_loadProducts(lua_State* L);

} // namespace kite
