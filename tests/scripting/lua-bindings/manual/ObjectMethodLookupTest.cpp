/*
 * Checks how a method or field name is looked up on objects that scripts hold: the object's own
 * fields first, then the class tables as they stand at the time of the call. Fields must survive
 * casts and repeated pushes, and must not change an object's identity, its type checks or its
 * collection.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/scene/Sprite.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

#include <string>

namespace kite {
namespace {

using test::BindingTest;

// A class scripts own, counting its live objects.
struct Counted
{
    // Shared by the whole program, so a test sets it to 0 before counting.
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

int newCounted(lua_State* L)
{
    // The new object is handed over to Lua, whose collector is then expected to delete it.
    return luabinding::pushConstructed(L, new Counted, "kt.Counted");
}

// Both objects call getTag once before the change, so a remembered lookup would show up as the old
// result. The original method is put back before the last two calls, which give -1, the tag of a
// node that was never given one.
TEST_F(BindingTest, ObjectsAlwaysSeeTheirClassTablesAsTheyStandNow)
{
    // A base method replaced and a method added after the objects exist reach objects with and
    // without fields of their own.
    EXPECT_EQ(eval(R"(
        local plain, withFields = kt.Sprite:create(), kt.Sprite:create()
        withFields.speed = 1
        plain:getTag() withFields:getTag()
        local old = kt.Node.getTag
        kt.Node.getTag = function() return 'patched' end
        local a, b = plain:getTag(), withFields:getTag()
        function kt.Node:greet() return 'hi' end
        local c, d = plain:greet(), withFields:greet()
        kt.Node.getTag = old
        return a .. b .. c .. d .. plain:getTag() .. withFields:getTag())"),
              "patchedpatchedhihi-1-1");
}

TEST_F(BindingTest, AnObjectsOwnFieldsComeBeforeItsMethods)
{
    // A field set on one object hides the method for that object alone; a second sprite still
    // reaches the real setTag.
    expectResults({
        {"local s = kt.Sprite:create() s.setTag = function() return 'own' end "
         "return s:setTag(1) .. tostring(kt.Sprite:create():setTag(1) ~= nil)",
         "owntrue"},
        {"local s = kt.Sprite:create() tolua.setpeer(s, {getTag = function() return 'peer' end}) "
         "return s:getTag()",
         "peer"},
        // An object with fields is still the same object to every check.
        {"local s, p = kt.Sprite:create(), kt.Node:create() s.speed = 3 p:addChild(s) "
         "return tolua.type(s) .. s.speed .. tostring(p:getChildren()[1] == s) .. "
         "tostring(s:getParent() == p) .. tostring(s.noSuchField)",
         "kt.Sprite3truetruenil"},
        {"local s = kt.Sprite:create() s.speed = 3 "
         "return tolua.type(tolua.cast(s, 'kt.Node')) .. tolua.cast(s, 'kt.Node').speed",
         "kt.Sprite3"},
    });
    // A wrong type with fields of its own is still refused by name.
    EXPECT_EQ(errorOf("local t = kt.Touch:new() t.x = 1 kt.Node.setTag(t, 1)"),
              "error in function 'lua_kite_Node_setTag'.\n     argument #1 is 'kt.Touch'; "
              "'kt.Node' expected.\n");
}

TEST_F(BindingTest, AnObjectMetAgainUnderAMoreDerivedClassKeepsItsFields)
{
    Sprite* sprite = Sprite::create();
    // This reference keeps the sprite alive between the two pushes, and the release at the end
    // gives it back.
    sprite->retain();
    tolua_pushusertype(L, sprite, "kt.Node");
    lua_setglobal(L, "early");
    run("early.speed = 3");
    // The second push still names the base class, but the value must now offer Sprite methods such
    // as setFlippedX, and keep the speed set through the earlier one.
    object_to_luaval(L, "kt.Node", sprite);
    lua_setglobal(L, "again");
    EXPECT_EQ(eval("return tostring(again == early) .. tolua.type(again) .. again.speed .. "
                   "type(again.setFlippedX)"),
              "truekt.Sprite3function");
    sprite->release();
}

TEST_F(BindingTest, ALuaOwnedObjectWithFieldsIsStillCollected)
{
    static const luaL_Reg methods[] = {{"new", newCounted}, {nullptr, nullptr}};
    // The class goes into the kt table inside the globals. Every tolua_beginmodule needs its own
    // tolua_endmodule.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    luabinding::registerClass<Counted>(L, "Counted", "kt.Counted", "", methods);
    tolua_endmodule(L);
    tolua_endmodule(L);
    Counted::alive = 0;
    // The locals are emptied before collecting, since a live local would keep its object. The
    // count reaches 0 only if the object with a field is deleted too.
    run("local plain, withFields = kt.Counted:new(), kt.Counted:new() withFields.note = 1 "
        "plain, withFields = nil, nil collectgarbage() collectgarbage()");
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
} // namespace kite
