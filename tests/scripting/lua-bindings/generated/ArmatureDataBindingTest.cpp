/*
 * Checks the plain data classes that describe armatures: which methods and base each Lua class
 * has, how scripts fill and link the objects, and what wrong calls report. The set-up adds the
 * studio module to the fixture's Lua state, and the tests then work on small objects they build
 * themselves, without loading a file. Results come back as text, so colours are joined by the
 * rgba() helper and object identity is tested inside Lua. The class check combines the shared
 * shape script with a table of expected names.
 */
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "tests/scripting/lua-bindings/ClassShapeScript.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

// The armature data classes of the studio module on the player's Lua engine.
class ArmatureDataBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // Needs the Lua state made by the base set-up, and has to come before any chunk that uses
        // a kts class.
        register_studio_module(L);
        run(R"(
            function rgba(c) return c.r .. ',' .. c.g .. ',' .. c.b .. ',' .. c.a end
        )");
    }
};

TEST_F(ArmatureDataBindingTest, ClassesHaveExactlyTheirMethodsAndBases)
{
    struct Expected
    {
        const char* luaType;
        const char* base;
        const char* methods;
    };
    // Lists only what a class adds itself. FrameData names no getColor, although it can be called
    // through its base BaseData, so a method that moves to a base must move in this table too.
    const std::vector<Expected> classes = {
        {"kts.ContourData", "kt.Ref", "new init addVertex create"},
        {"kts.DisplayData", "kt.Ref", "new copy changeDisplayToTexture create"},
        {"kts.ArmatureDisplayData", "kts.DisplayData", "new create"},
        {"kts.MovementData", "kt.Ref", "new getMovementBoneData addMovementBoneData create"},
        {"kts.BaseData", "kt.Ref", "new getColor setColor create"},
        {"kts.FrameData", "kts.BaseData", "new copy create"},
        {"kts.BoneData", "kts.BaseData", "new getDisplayData init addDisplayData create"},
        {"kts.ParticleDisplayData", "kts.DisplayData", "new create"},
        {"kts.ArmatureData", "kt.Ref", "new addBoneData init getBoneData create"},
        {"kts.MovementBoneData", "kt.Ref", "new init getFrameData addFrameData create"},
        {"kts.SpriteDisplayData", "kts.DisplayData", "new copy create"},
        {"kts.TextureData", "kt.Ref", "new getContourData init addContourData create"},
        {"kts.AnimationData", "kt.Ref", "new getMovement getMovementCount addMovement create"},
    };
    // Puts baseOf(), methodsOf() and sortedWords() into the Lua state; the loop calls all three.
    run(test::classShapeScript());
    for (const Expected& expected : classes)
    {
        const std::string table = std::string("debug.getregistry()['") + expected.luaType + "']";
        EXPECT_EQ(eval("return baseOf(" + table + ")"), expected.base) << expected.luaType;
        // Both sides are sorted by Lua, so the order in the table above is free: "new init
        // addVertex create" is compared as "addVertex create init new". An extra method fails the
        // check just as a missing one does.
        EXPECT_EQ(eval("return methodsOf(" + table + ")"),
                  eval(std::string("return sortedWords('") + expected.methods + "')"))
            << expected.luaType;
    }
    // Native code finds the script type by the class name without its prefix.
    EXPECT_EQ(luaTypeByClassName["BoneData"], "kts.BoneData");
}

TEST_F(ArmatureDataBindingTest, ScriptsBuildAndLinkArmatureData)
{
    test::LogCapture log;
    // Some results need care. A new colour is 255 in all channels, but setColor({r = 10}) fills
    // the missing ones with 0 and does not keep 255. Only the part after the last dot is cut from
    // a display name, so a.b.png becomes a.b. Two fresh bones share one default name, so the
    // second replaces the first. The movement counts 0 and 1 are joined to 01.
    const std::vector<ResultCase> cases = {
        {"return rgba(kts.BaseData:new():getColor())", "255,255,255,255"},
        {"return rgba(kts.FrameData:create():getColor())", "255,255,255,255"},
        {"return rgba(kts.BoneData:new():getColor())", "255,255,255,255"},
        {"local d = kts.BoneData:create() d:setColor({r = 10, g = 20, b = 30, a = 40}) "
         "return rgba(d:getColor())",
         "10,20,30,40"},
        {"local d = kts.BaseData:create() d:setColor({r = 10}) return rgba(d:getColor())",
         "10,0,0,0"},
        {"return kts.DisplayData:changeDisplayToTexture('hero.png')", "hero"},
        {"return kts.DisplayData:changeDisplayToTexture('a.b.png')", "a.b"},
        {"return kts.DisplayData:changeDisplayToTexture('hero')", "hero"},
        {"return kts.ArmatureData:create():getBoneData('none')", "nil"},
        {"return kts.MovementData:new():getMovementBoneData('none')", "nil"},
        {"return kts.AnimationData:new():getMovement('none')", "nil"},
        {"local a = kts.AnimationData:new() local n0 = a:getMovementCount() "
         "local m = kts.MovementData:new() a:addMovement(m) return n0 .. a:getMovementCount()",
         "01"},
        {"local a = kts.ArmatureData:new() local first = kts.BoneData:new() "
         "local second = kts.BoneData:new() a:addBoneData(first) a:addBoneData(second) "
         "return rawequal(a:getBoneData(''), second)",
         "true"},
        {"local b = kts.BoneData:new() b:addDisplayData(kts.SpriteDisplayData:new()) "
         "return tolua.type(b:getDisplayData(0))",
         "kts.SpriteDisplayData"},
        {"local f = kts.FrameData:new() f:setColor({r = 1, g = 2, b = 3, a = 4}) "
         "local g = kts.FrameData:new() g:copy(f) return rgba(g:getColor())",
         "1,2,3,4"},
        {"local t = kts.TextureData:create() local c = kts.ContourData:create() "
         "c:addVertex({x = 1, y = 2}) t:addContourData(c) return rawequal(t:getContourData(0), c)",
         "true"},
        {"local m = kts.MovementBoneData:create() m:addFrameData(kts.FrameData:new()) "
         "return tolua.type(m:getFrameData(0))",
         "kts.FrameData"},
        {"return kts.BoneData:new():init()", "true"},
    };
    expectResults(cases);

    // Indexes outside the lists give nil.
    const std::vector<std::string> lists = {
        "local b = kts.BoneData:new() b:addDisplayData(kts.DisplayData:new()) "
        "return b:getDisplayData(",
        "local m = kts.MovementBoneData:new() m:addFrameData(kts.FrameData:new()) "
        "return m:getFrameData(",
        "local t = kts.TextureData:new() t:addContourData(kts.ContourData:new()) "
        "return t:getContourData(",
    };
    // Each list holds one entry, so 0 would be the only valid index: -1 lies below it and 1 just
    // past the end. 2^31 is 2147483648, one more than a signed 32-bit integer holds, and it must
    // not wrap round to a valid index. The index and the closing bracket complete the unfinished
    // chunk.
    for (const std::string& list : lists)
        for (const char* index : {"-1", "1", "2^31"})
            EXPECT_EQ(eval(list + index + ")"), "nil") << list << index;
}

TEST_F(ArmatureDataBindingTest, WrongCallsRaiseTheModulesTexts)
{
    // The armature is retained because it is used again after the failing calls, in chunks of
    // their own.
    run("armature = kts.ArmatureData:new() armature:retain() "
        "armature:addBoneData(kts.BoneData:new())");
    // The order of newline and space at the end differs between the static function and the
    // constructor, and both are compared as written. A nil object is refused with the position of
    // the argument.
    const std::vector<ErrorCase> cases = {
        {"kts.DisplayData:changeDisplayToTexture()",
         "kts.DisplayData:changeDisplayToTexture has wrong number of arguments: 0, was expecting "
         "1\n "},
        {"armature:addBoneData(nil)",
         "invalid arguments in function 'lua_kite_studio_ArmatureData_addBoneData' (argument 1 is "
         "nil)"},
        {"kts.BoneData:new(1)",
         "kts.BoneData:BoneData has wrong number of arguments: 1, was expecting 0 \n"},
    };
    expectErrorsAfterPosition(cases);
    // The refused call left the armature's bone in place.
    EXPECT_EQ(eval("return tolua.type(armature:getBoneData(''))"), "kts.BoneData");
    // Balances the retain at the start of the test.
    run("armature:release()");
}

} // namespace
} // namespace kite
