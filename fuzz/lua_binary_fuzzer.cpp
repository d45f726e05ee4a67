// Reads bytes with the scripts' binary modules: string.unpack of the pack module, under a format
// taken from the input's front (its first byte gives the format's length), and the wire decoders
// of pb at every position of the rest. Errors are Lua errors, caught; nothing may read outside
// the data.
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-modules/LuaModulePack.h"
#include "kite/scripting/lua-modules/LuaModulePb.h"

#include <algorithm>
#include <cstdint>

namespace {

lua_State* fuzzState()
{
    static lua_State* const state = [] {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        luaopen_pack(L);
        luaopen_pb(L);
        lua_settop(L, 0);
        return L;
    }();
    return state;
}

// Calls table[name](arguments...) under pcall; the arguments are on the stack.
void protectedCall(lua_State* L, const char* table, const char* name, int arguments)
{
    lua_getglobal(L, table);
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
    lua_insert(L, -(arguments + 1));
    lua_pcall(L, arguments, LUA_MULTRET, 0);
    lua_settop(L, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    lua_State* L = fuzzState();
    const char* input = reinterpret_cast<const char*>(bytes);
    const size_t formatLength = std::min<size_t>(bytes[0], size - 1);
    const char* data = input + 1 + formatLength;
    const size_t dataLength = size - 1 - formatLength;

    lua_pushlstring(L, data, dataLength);
    lua_pushlstring(L, input + 1, formatLength);
    protectedCall(L, "string", "unpack", 2);

    for (size_t position = 0; position <= std::min<size_t>(dataLength, 16); ++position)
    {
        for (const char* decoder : {"varint_decoder", "signed_varint_decoder", "read_tag"})
        {
            lua_pushlstring(L, data, dataLength);
            lua_pushnumber(L, static_cast<lua_Number>(position));
            protectedCall(L, "pb", decoder, 2);
        }
        for (int format : {'I', 'i', 'Q', 'q', 'f', 'd'})
        {
            lua_pushnumber(L, format);
            lua_pushlstring(L, data, dataLength);
            lua_pushnumber(L, static_cast<lua_Number>(position));
            protectedCall(L, "pb", "struct_unpack", 3);
        }
    }
    return 0;
}
