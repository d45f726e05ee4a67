/*
 * Checks the link between reference-counted C++ objects and their Lua user data: pushing, class
 * choice, removal on death and conversion of arrays and arguments. Pushing records an object in
 * registry tables under its Lua id; when the object dies, the script engine is told and the
 * fixture's engine removes that record from the same Lua state. The type-name maps are global to
 * the process while the registry tables belong to one state, so both have to be set up and cleared
 * around each test.
 */
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include "kite/runtime/Ref.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/runtime/Vector.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/scripting/lua-bindings/manual/LuaTestClasses.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three levels of inheritance, of which only the first two get a Lua class. The last one shows
// what happens to an object whose exact type is unknown to the bindings.
class TestObject : public kite::Ref
{};
class TestSprite : public TestObject
{};
class UnboundSprite : public TestSprite
{};

// The Lua classes go into the given state, but the C++ type names go into process-wide maps, so
// calling this for a second state only repeats the latter. The base class is listed before the
// class that names it as parent.
void registerTestTypes(lua_State* L)
{
    kite::test::registerTestClasses(L,
                                    {{"TestObject", "", {{"isAlive", kite::test::isAliveMethod}}},
                                     {"TestSprite", "kt.TestObject", {}}});
    kite::registerLuaTypeName<TestObject>("TestObject", "kt.TestObject");
    kite::registerLuaTypeName<TestSprite>("TestSprite", "kt.TestSprite");
}

// Stands in for the Lua engine: forwards the death of pushed objects to the reference tables.
class ForwardingScriptEngine : public kite::ScriptEngineProtocol
{
public:
    explicit ForwardingScriptEngine(lua_State* L)
        : _L(L)
    {
    }
    kite::ScriptType getScriptType() const override { return kite::ScriptType::LUA; }
    void removeScriptObjectByObject(kite::Ref* object) override
    {
        // Keeps the status so that a test can see how the removal set off by an object's death
        // went.
        lastRemoval = kite::toluafix_remove_ktobject_by_refid(_L, object->getLuaId());
    }
    void removeScriptHandler(int) override {}
    int sendEvent(kite::ScriptEngineEvent*) override { return 0; }
    void setCalledFromScript(bool) override {}
    bool isCalledFromScript() const override { return false; }

    // Starts at 1, which is none of the statuses the tests expect, so a removal that did not
    // happen is noticed.
    int lastRemoval = 1;

private:
    lua_State* _L;
};

class ToluaFixObjectsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The map is emptied before registerTestTypes fills it, so names left by other tests
        // cannot decide which class a push picks.
        kite::luaTypeByTypeidName.clear();
        L = luaL_newstate();
        luaL_openlibs(L);
        registerTestTypes(L);
        kite::toluafix_open(L);
        engine = new ForwardingScriptEngine(L);
        kite::ScriptEngineManager::getInstance()->setScriptEngine(engine);
    }
    void TearDown() override
    {
        // The engine holds the state pointer and uses it whenever an object dies, so it has to go
        // before the state is closed.
        kite::ScriptEngineManager::destroyInstance();
        lua_close(L);
        kite::luaTypeByTypeidName.clear();
        kite::luaTypeByClassName.clear();
    }

    void setGlobal(const char* name, kite::Ref* object, const char* type)
    {
        // The push leaves one value even when it fails, and setting the global takes it off, so
        // the stack stays level.
        kite::toluafix_pushusertype_ktobject(L, object, type);
        lua_setglobal(L, name);
    }

    bool scriptTrue(const std::string& expression)
    {
        // The value travels through a global named result, so a test must not use that name
        // itself. If the chunk fails, the error message is on top of the stack and is printed with
        // the failure.
        EXPECT_EQ(luaL_dostring(L, ("result = " + expression).c_str()), 0) << lua_tostring(L, -1);
        lua_getglobal(L, "result");
        const bool result = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return result;
    }

    int registryEntries(const char* table)
    {
        // lua_next needs the previous key on top, so each round pops only the value. The final
        // call removes the last key, which leaves just the table to pop.
        lua_getfield(L, LUA_REGISTRYINDEX, table);
        int count = 0;
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1))
            ++count;
        lua_pop(L, 1);
        return count;
    }

    lua_State* L = nullptr;
    ForwardingScriptEngine* engine = nullptr;
};

} // namespace

TEST_F(ToluaFixObjectsTest, PushingAnObjectTwiceGivesOneUserdata)
{
    // The test owns the one reference that new gives; pushing to Lua does not take it over, so
    // each test ends with a release.
    auto* object = new TestObject;
    EXPECT_EQ(object->getLuaId(), 0);
    setGlobal("a", object, "kt.TestObject");
    setGlobal("b", object, "kt.TestObject");
    // The Lua id is 0 until the first push, which sets it from the object's own id; the second
    // push finds the same record.
    EXPECT_EQ(object->getLuaId(), static_cast<int>(object->getObjectId()));
    EXPECT_TRUE(scriptTrue("rawequal(a, b) and a:isAlive()"));
    EXPECT_EQ(registryEntries("toluafix_refid_ptr_mapping"), 1);
    EXPECT_EQ(registryEntries("toluafix_refid_type_mapping"), 1);
    EXPECT_EQ(lua_gettop(L), 0);
    object->release();
}

TEST_F(ToluaFixObjectsTest, AnObjectThatMetAnEarlierStateIsStillEmptiedInThisOne)
{
    auto* object = new TestObject;
    lua_State* earlier = luaL_newstate();
    registerTestTypes(earlier);
    kite::toluafix_open(earlier);
    kite::toluafix_pushusertype_ktobject(earlier, object, "kt.TestObject");
    lua_close(earlier);
    // The object keeps its id although the state that caused it is closed. A non-zero id therefore
    // cannot be read as "already recorded in this state", and the push below must add the record
    // again, or the object's death would leave kept pointing at freed memory.
    ASSERT_NE(object->getLuaId(), 0);

    setGlobal("kept", object, "kt.TestObject");
    EXPECT_EQ(registryEntries("toluafix_refid_ptr_mapping"), 1);
    object->release();
    EXPECT_EQ(engine->lastRemoval, 0);
    EXPECT_TRUE(scriptTrue("not kept:isAlive()"));
}

TEST_F(ToluaFixObjectsTest, TheLuaClassFollowsTheExactDynamicType)
{
    auto* sprite = new TestSprite;
    auto* unbound = new UnboundSprite;
    // Both are declared as kt.TestObject. The sprite's exact type has a registered name, which
    // wins; the unbound one has none, so the declared name is used, not that of its nearest
    // registered base.
    setGlobal("sprite", sprite, "kt.TestObject");
    setGlobal("unbound", unbound, "kt.TestObject");
    EXPECT_TRUE(scriptTrue("tolua.type(sprite) == 'kt.TestSprite'"));
    EXPECT_TRUE(scriptTrue("tolua.type(unbound) == 'kt.TestObject'"));
    sprite->release();
    unbound->release();
}

TEST_F(ToluaFixObjectsTest, AScriptKeepingADeadObjectSeesAnEmptyShell)
{
    auto* object = new TestObject;
    setGlobal("kept", object, "kt.TestObject");
    ASSERT_EQ(luaL_dostring(L, "kept.tag = 5"), 0);
    EXPECT_TRUE(scriptTrue("kept.tag == 5"));

    object->release();
    EXPECT_EQ(engine->lastRemoval, 0);
    // The script still holds the user data, but its object pointer is emptied and the fields set
    // on it are gone, so method calls see a dead object instead of freed memory.
    EXPECT_TRUE(scriptTrue("kept.tag == nil and not kept:isAlive()"));
    EXPECT_EQ(registryEntries("toluafix_refid_ptr_mapping"), 0);
    EXPECT_EQ(registryEntries("tolua_value_root"), 0);
}

TEST_F(ToluaFixObjectsTest, ThePushedUserdataLivesAsLongAsTheObject)
{
    auto* object = new TestObject;
    kite::toluafix_pushusertype_ktobject(L, object, "kt.TestObject");
    lua_pushvalue(L, -1);
    lua_setglobal(L, "first");
    ASSERT_EQ(luaL_dostring(L, "first.tag = 'kept'; first = nil"), 0);
    // The pushed copy still on the stack would keep the user data alive too. Only after clearing
    // it does the collection show that the binding itself holds on to the user data.
    lua_settop(L, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);

    setGlobal("again", object, "kt.TestObject");
    EXPECT_TRUE(scriptTrue("again.tag == 'kept'")) << "the same user data, fields and all";
    object->release();
}

TEST_F(ToluaFixObjectsTest, RemovalStatuses)
{
    // Id 0 belongs to an object that was not pushed and has its own status, apart from an id
    // without a record.
    EXPECT_EQ(kite::toluafix_remove_ktobject_by_refid(L, 0), -1);
    EXPECT_EQ(kite::toluafix_remove_ktobject_by_refid(L, 987654), -2) << "never pushed";

    auto* object = new TestObject;
    setGlobal("o", object, "kt.TestObject");
    const int luaId = object->getLuaId();
    // Simulate the collector having taken the user data out of tolua++'s weak ubox.
    luaL_getmetatable(L, "kt.TestObject");
    lua_getfield(L, -1, "tolua_ubox");
    lua_pushlightuserdata(L, object);
    lua_pushnil(L);
    // The key and the nil lie above the ubox table, which puts it at -3. The rawset takes both
    // off, and the next pop removes the table and the metatable.
    lua_rawset(L, -3);
    lua_pop(L, 2);

    // A marker value below the call: a height of 1 afterwards shows that the failure paths neither
    // leave values behind nor take the caller's.
    lua_pushinteger(L, 42);
    EXPECT_EQ(kite::toluafix_remove_ktobject_by_refid(L, luaId), -3);
    EXPECT_EQ(lua_gettop(L), 1) << "the stack is left as it was";
    EXPECT_EQ(kite::toluafix_remove_ktobject_by_refid(L, luaId), -2)
        << "the entries went with the first removal";
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);

    // Death triggers one more removal for the same id. Its record went with the -3 case above, so
    // the engine sees -2.
    object->release();
    EXPECT_EQ(engine->lastRemoval, -2);
}

TEST_F(ToluaFixObjectsTest, EveryPushLeavesExactlyOneValue)
{
    auto* object = new TestObject;
    testing::internal::CaptureStdout();
    EXPECT_EQ(kite::toluafix_pushusertype_ktobject(L, object, "kt.NeverRegistered"), 0)
        << "the registered dynamic type wins over an unknown declared name";
    // Without the type map the push has only the declared name to go by, and that class does not
    // exist in Lua, so it gives nil and an error printed to standard output.
    kite::luaTypeByTypeidName.clear();
    EXPECT_EQ(kite::toluafix_pushusertype_ktobject(L, object, "kt.NeverRegistered"), -1);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lua_gettop(L), 2);
    EXPECT_TRUE(lua_isuserdata(L, 1));
    EXPECT_TRUE(lua_isnil(L, 2));
    EXPECT_NE(output.find("kt.NeverRegistered"), std::string::npos) << output;

    // A null object, a null id pointer and a null user pointer each fail with -1 but still push
    // nil, which takes the stack from 2 values to 5.
    EXPECT_EQ(kite::toluafix_pushusertype_ktobject(L, nullptr, "kt.TestObject"), -1);
    int luaId = 0;
    EXPECT_EQ(kite::toluafix_pushusertype_ktobject(L, 1, nullptr, object, "kt.TestObject"), -1);
    EXPECT_EQ(kite::toluafix_pushusertype_ktobject(L, 1, &luaId, nullptr, "kt.TestObject"), -1);
    EXPECT_EQ(lua_gettop(L), 5);
    EXPECT_TRUE(lua_isnil(L, 3) && lua_isnil(L, 4) && lua_isnil(L, 5));
    lua_settop(L, 0);
    object->release();
}

TEST_F(ToluaFixObjectsTest, ObjectArraysHoldOnlyObjectsOfRegisteredClasses)
{
    auto* object = new TestObject;
    auto* unbound = new UnboundSprite;
    auto* sprite = new TestSprite;
    kite::Vector<TestObject*> objects;
    objects.pushBack(object);
    objects.pushBack(unbound);
    objects.pushBack(sprite);

    // An unregistered class is left out without a hole.
    kite::ktvector_to_luaval(L, objects);
    lua_setglobal(L, "objects");
    EXPECT_TRUE(scriptTrue("#objects == 2 and tolua.type(objects[1]) == 'kt.TestObject'"
                           " and tolua.type(objects[2]) == 'kt.TestSprite'"));

    // Back from Lua, only user data of the element class (or one derived from it) is taken.
    ASSERT_EQ(luaL_dostring(L, "return {objects[1], 'text', objects[2], {}}"), 0);
    kite::Vector<TestSprite*> sprites;
    EXPECT_TRUE(kite::luaval_to_ktvector(L, 1, &sprites, "kt.TestSprite"));
    ASSERT_EQ(sprites.size(), 1);
    EXPECT_EQ(sprites.at(0), sprite);
    EXPECT_FALSE(kite::luaval_to_ktvector(L, 2, &sprites, "kt.TestSprite")) << "beyond the stack";
    lua_settop(L, 0);

    // The arrays are emptied before the objects are released, so neither is left with pointers to
    // dead objects.
    objects.clear();
    sprites.clear();
    object->release();
    unbound->release();
    sprite->release();
}

TEST_F(ToluaFixObjectsTest, ObjectArgumentsTakeNilAsANullObjectAndLogIt)
{
    auto* object = new TestSprite;
    // The stack now holds a sprite at 1, nil at 2 and a string at 3. Asking for the base class
    // accepts the sprite, as a derived object.
    kite::toluafix_pushusertype_ktobject(L, object, "kt.TestSprite");
    lua_pushnil(L);
    lua_pushstring(L, "not an object");

    TestObject* found = nullptr;
    EXPECT_TRUE(kite::luaval_to_object(L, 1, "kt.TestObject", &found));
    EXPECT_EQ(found, object);
    {
        kite::test::LogCapture log;
        // Set to a real object first, so that the null found afterwards must have been written by
        // the conversion.
        found = object;
        EXPECT_TRUE(kite::luaval_to_object(L, 2, "kt.TestObject", &found));
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(log.contains("Function: luaval_to_object\nInvalid Native Object"))
            << log.text();
    }
    EXPECT_FALSE(kite::luaval_to_object(L, 3, "kt.TestObject", &found));
    EXPECT_FALSE(kite::luaval_to_object(L, 4, "kt.TestObject", &found)) << "beyond the stack";
    lua_settop(L, 0);
    object->release();
}
