#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <new>
#include <string>
#include <typeinfo>

namespace kite {
namespace {

// An engine class that is not reference counted, counting its live objects.
class PlainThing
{
public:
    PlainThing() { ++live; }
    virtual ~PlainThing() { --live; }
    int value = 7;
    static inline int live = 0;
};

const luabinding::ModuleStyle kStyle{true};

int constructPlainThing(lua_State* L)
{
    return luabinding::pushConstructed(L, new PlainThing(), "kt.PlainThing");
}

int plainThingValue(lua_State* L)
{
    auto* self = luabinding::checkSelf<PlainThing>(L, kStyle, "kt.PlainThing", "plainThingValue");
    lua_pushnumber(L, self->value);
    return 1;
}

const luaL_Reg kPlainThingMethods[] = {
    {"new", constructPlainThing},
    {"value", plainThingValue},
    {nullptr, nullptr},
};

// Objects of a class that is not reference counted: made by scripts, Lua owns them; handed out by
// the engine, they stay the engine's, and the engine empties their handles when it deletes them.
class PlainObjectBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        PlainThing::live = 0;
        lua_getglobal(L, "_G");
        tolua_module(L, nullptr, 0);
        tolua_beginmodule(L, nullptr);
        tolua_module(L, "kt", 0);
        tolua_beginmodule(L, "kt");
        luabinding::registerClass<PlainThing>(L, "PlainThing", "kt.PlainThing", "",
                                              kPlainThingMethods);
        tolua_endmodule(L);
        tolua_endmodule(L);
        lua_settop(L, 0);
    }

    void push(const char* global, PlainThing* thing)
    {
        luabinding::pushObject(L, thing, "kt.PlainThing");
        lua_setglobal(L, global);
    }
};

TEST_F(PlainObjectBindingTest, AnObjectMadeByNewIsFreedWhenLuaCollectsIt)
{
    run("made = kt.PlainThing:new() other = kt.PlainThing:new()");
    EXPECT_EQ(PlainThing::live, 2);
    EXPECT_EQ(eval("return made:value()"), "7");
    // Frames and pool drains leave it alone: only Lua owns it.
    stepFrames(2);
    EXPECT_EQ(eval("return made:value()"), "7");
    run("made = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(PlainThing::live, 1);
    run("other = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(PlainThing::live, 0);
}

TEST_F(PlainObjectBindingTest, AnEngineObjectIsOneHandleUntilTheEngineDeletesIt)
{
    alignas(PlainThing) unsigned char storage[sizeof(PlainThing)];
    auto* first = new (storage) PlainThing();
    push("first", first);
    push("again", first);
    EXPECT_EQ(eval("return rawequal(first, again)"), "true");
    // Lua never frees an object the engine handed out.
    run("again = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(PlainThing::live, 1);

    ScriptEngineManager::plainObjectDeleted(first, typeid(PlainThing).name());
    first->~PlainThing();
    EXPECT_NE(errorOf("first:value()").find("error in function 'plainThingValue'"),
              std::string::npos);

    // A new object at the same address is a new handle.
    auto* second = new (storage) PlainThing();
    second->value = 9;
    push("second", second);
    EXPECT_EQ(eval("return rawequal(first, second)"), "false");
    EXPECT_EQ(eval("return second:value()"), "9");
    second->~PlainThing();

    // For a class scripts never saw, the hook does nothing.
    ScriptEngineManager::plainObjectDeleted(second, typeid(int).name());
    EXPECT_EQ(eval("return second:value()"), "9");
}

} // namespace
} // namespace kite
