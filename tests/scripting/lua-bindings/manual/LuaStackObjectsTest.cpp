/*
 * Checks how native objects cross into Lua and come back. Pushing an object gives Lua user data
 * that stays the same value for the same object and is emptied when the object dies, while results
 * returned by a handler turn back into the original pointers. The fixture registers a small test
 * class on the fresh Lua state, then installs a script engine built on that stack, so both are in
 * place before a test pushes anything.
 */
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"
#include "tests/scripting/lua-bindings/manual/LuaTestClasses.h"
#include "tests/scripting/ObjectForwardingEngine.h"

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/platform/__Array.h"

namespace {

using kite::test::LogRecorder;

class Gadget : public kite::Ref
{
public:
    static Gadget* make() { return new Gadget(); }
};

// The tests mostly push a gadget under a broader or equal type name; the second registration ties
// the C++ type itself to "kt.Gadget".
void registerGadget(lua_State* L)
{
    kite::test::registerTestClasses(L, {{"Gadget", "", {{"isAlive", kite::test::isAliveMethod}}}});
    kite::registerLuaTypeName<Gadget>("Gadget", "kt.Gadget");
}

class LuaStackObjectsTest : public kite::test::LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        registerGadget(L);
        kite::ScriptEngineManager::getInstance()->setScriptEngine(
            new kite::test::ObjectForwardingEngine(stack));
    }
    void TearDown() override
    {
        // The forwarding engine was built on the stack, so it goes before the base class deletes
        // the Lua engine that supplied the stack.
        kite::ScriptEngineManager::destroyInstance();
        LuaStackTest::TearDown();
    }
};

} // namespace

TEST_F(LuaStackObjectsTest, AnObjectPushedTwiceIsOneUserDataThatEmptiesWhenTheObjectDies)
{
    Gadget* gadget = Gadget::make();
    stack->pushObject(gadget, "kt.Ref");
    lua_setglobal(L, "first");
    stack->pushObject(gadget, "kt.Ref");
    lua_setglobal(L, "second");
    // isAlive is found although both pushes named "kt.Ref", so the object's registered type
    // decides its methods.
    run("same = tostring(rawequal(first, second)); first.note = 'kept'; alive = "
        "tostring(second:isAlive())");
    EXPECT_EQ(globalString("same"), "true");
    EXPECT_EQ(globalString("alive"), "true");
    EXPECT_EQ(globalString("note"), "(not a string)");
    run("note = second.note");
    EXPECT_EQ(globalString("note"), "kept");

    // This drops the last reference: pushing did not keep the object alive. Lua still holds the
    // user data, now without object or fields.
    gadget->release();
    run("alive = tostring(first:isAlive()); note = tostring(first.note)");
    EXPECT_EQ(globalString("alive"), "false");
    EXPECT_EQ(globalString("note"), "nil");
}

TEST_F(LuaStackObjectsTest, EveryPushLeavesExactlyOneValue)
{
    LogRecorder log;
    class Unbound : public kite::Ref
    {};
    auto* unbound = new Unbound();
    // The integer is a marker at index 1, so the three pushes that follow must fill indexes 2 to
    // 4.
    stack->pushInt(1);
    stack->pushObject(unbound, "kt.NotRegistered");
    stack->pushObject(nullptr, "kt.Gadget");
    stack->pushLuaValue(kite::LuaValue::ktobjectValue(unbound, "kt.NotRegistered"));
    ASSERT_EQ(lua_gettop(L), 4);
    EXPECT_TRUE(lua_isnil(L, 2));
    EXPECT_TRUE(lua_isnil(L, 3));
    EXPECT_TRUE(lua_isnil(L, 4));
    ASSERT_EQ(log.lines.size(), 2u); // one line for each push of the unregistered class
    EXPECT_NE(log.lines[0].find("kt.NotRegistered"), std::string::npos);
    stack->clean();
    unbound->release();
}

TEST_F(LuaStackObjectsTest, ObjectsComeBackFromHandlersAsThemselves)
{
    Gadget* gadget = Gadget::make();
    Gadget* dead = Gadget::make();
    stack->pushObject(gadget, "kt.Gadget");
    lua_setglobal(L, "gadget");
    stack->pushObject(dead, "kt.Gadget");
    lua_setglobal(L, "dead");
    dead->release();
    run("function give() return gadget, dead end");

    kite::__Array* results = kite::__Array::create();
    ASSERT_TRUE(stack->executeFunctionReturnArray(handlerFor("give"), 0, 2, *results));
    ASSERT_EQ(results->count(), 1); // the dead object's emptied user data holds nothing
    EXPECT_EQ(results->objectAtIndex(0), gadget);
    gadget->release();
}
