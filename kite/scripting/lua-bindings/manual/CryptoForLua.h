#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <cstddef>

namespace kite {
namespace extra {

// The crypto operations as scripts call them: each empties the Lua stack, pushes exactly one
// result (a string of its exact length, or nil when the operation gives nothing) and returns 1,
// so that value is the script call's result.
class CryptoForLua
{
public:
    static int cryptAES256ForLua(lua_State* L, bool isDecrypt, const char* data, size_t length,
                                 const char* key, size_t keyLength);
    static int encryptXXTEA(lua_State* L, const char* data, size_t length, const char* key,
                            size_t keyLength);
    static int decryptXXTEA(lua_State* L, const char* data, size_t length, const char* key,
                            size_t keyLength);
    // Decoding reads the text up to its first zero byte.
    static int codeBase64ForLua(lua_State* L, bool isDecoding, const char* data, size_t length);
    // The digest of every byte: 16 raw bytes, or 32 lower-case hex digits.
    static int MD5(lua_State* L, const char* data, size_t length, bool isRawOutput);
    // Hex digits of the file's digest; nil when it cannot be opened.
    static int MD5File(lua_State* L, const char* path);
};

} // namespace extra
} // namespace kite
