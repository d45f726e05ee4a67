/*
 * Checks that the process holds a single Lua library and that errors raised through tolua++ run
 * C++ destructors on their way out. The first test lists the loaded shared objects and looks up
 * which of them owns lua_pcall. The second raises the same error under Lua's pcall and under
 * lua_pcall, counting destroyed probes.
 */
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> loadedLuaCores()
{
    std::vector<std::string> cores;
    // The callback must be a plain C function pointer, so the lambda captures nothing and reaches
    // the vector through its last argument.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("liblua5.1") != std::string::npos
                || name.find("libluajit") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            // Zero continues the walk; any other value would end it before all objects were seen.
            return 0;
        },
        &cores);
    return cores;
}

int s_destroyed = 0;

struct DestructorProbe
{
    ~DestructorProbe() { ++s_destroyed; }
};

// A binding that fails the way generated bindings do: through tolua++, with a C++ object alive.
int raiseThroughTolua(lua_State* L)
{
    DestructorProbe probe;
    // Argument 1, not an array, with "kt.Node" as the expected type; the "#f" prefix below makes
    // tolua++ add these details to the message.
    tolua_Error error = {1, 0, "kt.Node"};
    tolua_error(L, "#ferror in function 'raise'.", &error);
    return 0;
}

} // namespace

TEST(LuaLinkage, TheProcessHoldsOnlyTheBuildsLuaCore)
{
    const auto cores = loadedLuaCores();
    ASSERT_EQ(cores.size(), 1u);
    EXPECT_NE(cores[0].find(KITE_LUA_CORE_LIBRARY), std::string::npos) << cores[0];

    // tolua++ is a static archive: its calls must land in that same core.
    Dl_info info{};
    // dladdr maps the function's address back to the shared object that contains it.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&lua_pcall), &info), 0);
    EXPECT_NE(std::string(info.dli_fname).find(KITE_LUA_CORE_LIBRARY), std::string::npos)
        << info.dli_fname;
}

TEST(LuaLinkage, AnErrorRaisedThroughToluaUnwindsCxxFrames)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_open(L);
    lua_register(L, "raise", raiseThroughTolua);
    s_destroyed = 0;

    // The inner pcall catches the error, so the chunk itself succeeds and returns 0.
    ASSERT_EQ(luaL_dostring(L, "ok, message = pcall(raise, 5)"), 0);
    EXPECT_EQ(s_destroyed, 1) << "the binding's local was destroyed by the unwinding";
    lua_getglobal(L, "ok");
    EXPECT_TRUE(lua_isboolean(L, -1) && !lua_toboolean(L, -1));
    lua_getglobal(L, "message");
    const std::string message = lua_tostring(L, -1);
    EXPECT_NE(message.find("error in function 'raise'"), std::string::npos) << message;
    EXPECT_NE(message.find("kt.Node"), std::string::npos) << message;
    lua_pop(L, 2);

    // The same through the native protected call.
    lua_pushcfunction(L, raiseThroughTolua);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_ERRRUN);
    // The counter was not reset, so 2 means one destruction for each raise.
    EXPECT_EQ(s_destroyed, 2);
    lua_close(L);
}
