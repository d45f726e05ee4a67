// Loads script chunks as the player does: source or compiled, deciphered first when they carry
// the sign. Bytes that begin like a zip archive are loaded as an archive of chunks as well. The
// chunks are loaded, never run.
#include "fuzz/FuzzKeys.h"
#include "fuzz/FuzzScratchFile.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include <cstring>

namespace {

kite::LuaStack* fuzzStack()
{
    static kite::LuaStack* stack = [] {
        kite::LuaStack* created = kite::LuaStack::create();
        created->retain();
        using kite::fuzz::kScriptKey;
        using kite::fuzz::kScriptSign;
        created->setXXTEAKeyAndSign(kScriptKey, sizeof kScriptKey - 1, kScriptSign,
                                    sizeof kScriptSign - 1);
        return created;
    }();
    return stack;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile scratch(".zip");
    kite::LuaStack* stack = fuzzStack();
    lua_State* L = stack->getLuaState();
    const char* chunk = reinterpret_cast<const char*>(data);
    stack->luaLoadBuffer(L, chunk, static_cast<int>(size), "fuzz");
    lua_settop(L, 0);
    if (size >= 2 && std::memcmp(chunk, "PK", 2) == 0)
    {
        lua_pushstring(L, scratch.write(data, size).c_str());
        stack->luaLoadChunksFromZIP(L);
        lua_settop(L, 0);
        // Forget the modules the archive preloaded.
        lua_newtable(L);
        lua_getglobal(L, "package");
        lua_insert(L, -2);
        lua_setfield(L, -2, "preload");
        lua_settop(L, 0);
    }
    return 0;
}
