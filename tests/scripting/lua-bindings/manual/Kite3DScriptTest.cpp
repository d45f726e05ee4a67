/*
 * Checks the 3D classes as scripts see them: which methods and bases each has, what they return
 * for good and bad arguments, how boxes and rays behave as values, and how models load in the
 * background and draw. Most tests are tables of script text and expected text, evaluated one after
 * another in the same Lua state, so globals set by one case are seen by the next. Background loads
 * are answered on later frames, and those tests step frames until the callbacks have set their
 * globals. Sprites that a callback keeps must be retained by the script and released by it again.
 */
#include "kite/3d/Sprite3D.h"
#include "kite/3d/Sprite3DCache.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/scripting/lua-bindings/ClassShapeScript.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/HeadlessGL.h"

#include <string>

namespace kite {
namespace {

// The 3D module on the player's Lua engine, a running scene (the script global `scene`) and the
// model files of the loader tests under the global `models`: "red-cube.k3b", a red textured cube
// without skeleton, and "bent-bar.k3b", a skinned bar of the bones "bone0" and "bone1" with the
// animation "bend" (1 s).
class Kite3DScriptTest : public test::ManualBindingTest
{
protected:
    // The script helpers name `models` and the classes only when they are called, but the scene is
    // created at once and so needs the view attached first.
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        useModels();
        run(test::classShapeScript());
        // holdsAny compares functions by identity and walks its argument with pairs(), so it takes
        // tables with any keys, also a weak one from which entries have already vanished. It looks
        // at the registry table through which script functions are kept alive for native code.
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            function cube() return kt.Sprite3D:create(models .. 'red-cube.k3b') end
            function bar() return kt.Sprite3D:create(models .. 'bent-bar.k3b') end
            function point(p) return p.x .. ' ' .. p.y .. ' ' .. p.z end
            -- Whether the registry of script functions still holds one of those in `list`.
            function holdsAny(list)
                for _, f in pairs(list) do
                    for _, g in pairs(debug.getregistry().toluafix_refid_function_mapping) do
                        if g == f then return true end
                    end
                end
                return false
            end
        )");
    }

    // The cache outlives a single test unless it is destroyed. The coroutine test depends on this:
    // its first load must find "bent-bar.k3b" uncached even when an earlier test has loaded it.
    void TearDown() override
    {
        Sprite3DCache::destroyInstance();
        ManualBindingTest::TearDown();
    }

    // Steps frames until the script's condition holds: the loads' answers come from the loader's
    // worker.
    bool pumpUntil(const std::string& condition)
    {
        // The condition is one Lua expression without "return", and it must give a boolean: any
        // other value, though true to Lua, does not read "true". Callers assert the result, as
        // false means that the wait was given up.
        return test::stepFramesUntil([&] { return eval("return " + condition) == "true"; });
    }
};

// Compares the complete method list of each class, so a method added to or removed from the
// bindings fails here until the list is changed. The names are in alphabetical order, separated by
// spaces.
TEST_F(Kite3DScriptTest, EveryClassHasExactlyItsMethodsAndReachesItsBases)
{
    // Bone3D has an empty list: scripts can hold a bone and pass it on, but it has no methods of
    // its own. The brackets around the bases of the cache, the boxes and the ray make an empty
    // result visible; these four have no base class. The duration of 1 in the last case is the
    // length of the animation "bend".
    const ResultCase cases[] = {
        {"return methodsOf(kt.Animate3D)", "create createWithFrames getOriginInterval getSpeed "
                                           "getTransitionTime getWeight setOriginInterval "
                                           "setSpeed setTransitionTime setWeight"},
        {"return methodsOf(kt.Sprite3D)",
         "create createAsync getAABB getAttachNode getBlendFunc getLightMask getMesh "
         "getMeshByIndex "
         "getMeshByName getMeshCount getSkeleton isForceDepthWrite removeAllAttachNode "
         "removeAttachNode "
         "setBlendFunc setCullFace setCullFaceEnabled setForceDepthWrite setLightMask setTexture"},
        {"return methodsOf(kt.AttachNode)", "create"},
        {"return methodsOf(kt.Sprite3DCache)",
         "destroyInstance getInstance removeAllSprite3DData removeSprite3DData"},
        {"return methodsOf(kt.BillBoard)", "create createWithTexture getMode setMode"},
        {"return methodsOf(kt.Animation3D)", "create getDuration"},
        {"return methodsOf(kt.Skeleton3D)",
         "getBoneByIndex getBoneByName getBoneCount getBoneIndex getRootBone getRootCount "
         "updateBoneMatrix"},
        {"return methodsOf(kt.Mesh)",
         "getBlendFunc getMeshVertexAttribCount getMeshVertexAttribute getName getTexture "
         "getVertexSizeInBytes isVisible setBlendFunc setTexture setVisible"},
        {"return methodsOf(kt.Bone3D)", ""},
        {"return methodsOf(kt.AABB)",
         "containPoint getCenter getCorners isEmpty new reset set transform updateMinMax"},
        {"return methodsOf(kt.OBB)", "containPoint getCorners intersects new reset set transform"},
        {"return methodsOf(kt.Ray)", "intersects new set transform"},
        {"return baseOf(kt.Animate3D) .. ' ' .. baseOf(kt.Sprite3D) .. ' ' .. "
         "baseOf(kt.AttachNode) .. ' ' .. "
         "baseOf(kt.BillBoard) .. ' ' .. baseOf(kt.Animation3D) .. ' ' .. baseOf(kt.Skeleton3D) .. "
         "' ' .. "
         "baseOf(kt.Mesh) .. ' ' .. baseOf(kt.Bone3D)",
         "kt.ActionInterval kt.Node kt.Node kt.Sprite kt.Ref kt.Ref kt.Ref kt.Ref"},
        {"return '[' .. baseOf(kt.Sprite3DCache) .. baseOf(kt.AABB) .. baseOf(kt.OBB) .. "
         "baseOf(kt.Ray) .. ']'",
         "[]"},
        // Variables live in the class's ".get" and ".set" tables.
        {"local g = debug.getregistry()['kt.AABB']['.get'] return tostring(g._min ~= nil and "
         "g._max ~= nil)",
         "true"},
        {"local s = debug.getregistry()['kt.OBB']['.set'] return tostring(s._center and s._xAxis "
         "and "
         "s._yAxis and s._zAxis and s._extents and true)",
         "true"},
        {"local g = debug.getregistry()['kt.Ray']['.get'] return tostring(g._origin and "
         "g._direction and true)",
         "true"},
        // The bases come from the core module.
        {"local b = kt.BillBoard:create() return tostring(b.setTexture ~= nil and "
         "b:getReferenceCount() > 0)",
         "true"},
        {"local a = kt.Animate3D:create(kt.Animation3D:create(models .. 'bent-bar.k3b')) "
         "return a:getElapsed() .. ' ' .. a:getDuration()",
         "0 1"},
    };
    for (const ResultCase& c : cases)
        EXPECT_EQ(eval(c.code), c.result) << c.code;
    // The key is the mangled name that typeid gives for kite::Sprite3D, by which an object's
    // script type can be found from its actual class.
    EXPECT_EQ(luaTypeByTypeidName["N4kite8Sprite3DE"], "kt.Sprite3D");
    // These four are looked up by their plain class names. The std::string in the expectation is
    // needed because two character pointers cannot be joined with +.
    for (const char* name : {"AABB", "OBB", "Ray", "Bone3D"})
        EXPECT_EQ(luaTypeByClassName[name], std::string("kt.") + name);
}

// Runs the getters, setters and factories on the two model files. Something that does not exist,
// such as a file, a bone name or an index out of range, comes back as nil and raises no error.
TEST_F(Kite3DScriptTest, ModelsMeshesSkeletonsAndAnimationsAnswerAsTheirTablesSay)
{
    // Index -1 and the count itself are the two nearest values outside the range, so both are
    // tried for meshes, attributes and root bones. A negative transition time is ignored and 0.100
    // stays. Frames 0 to 30 last 1 second, so frames count at 30 a second. The position attribute
    // has 3 floats of 4 bytes, hence 12. The light mask 4294967295 has all 32 bits set and must
    // come back unsigned, not as -1. The rawequal cases show that asking twice gives the same
    // script object.
    const ResultCase cases[] = {
        {"local s = kt.Sprite3D:create() return tostring(s:getMesh()) .. ' ' .. s:getMeshCount()",
         "nil 0"},
        {"local s = kt.Sprite3D:create(models .. 'bent-bar.k3b', models .. 'red.png') "
         "return tostring(s:getMesh():getTexture() == kt.Director:getInstance():getTextureCache()"
         ":getTextureForKey(models .. 'red.png'))",
         "true"},
        {"return tostring(kt.Sprite3D:create(models .. 'none.k3b'))", "nil"},
        {"local s = cube() local t = kt.Director:getInstance():getTextureCache():addImage(models "
         ".. 'red.png') "
         "local other = kt.Texture2D:new() s:setTexture(other) local byObject = "
         "s:getMesh():getTexture() == other "
         "s:setTexture(models .. 'red.png') return tostring(byObject and s:getMesh():getTexture() "
         "== t)",
         "true"},
        {"local s = cube() return tostring(s:getMeshByIndex(-1)) .. ' ' .. "
         "tostring(s:getMeshByIndex(s:getMeshCount())) "
         ".. ' ' .. tolua.type(s:getMeshByIndex(0))",
         "nil nil kt.Mesh"},
        {"return tostring(kt.BillBoard:create(1)) .. ' ' .. tostring(kt.BillBoard:create('1'))",
         "nil nil"},
        {"return kt.BillBoard:create():getMode()", "0"},
        {"local b = kt.BillBoard:create() b:setMode(1) return b:getMode()", "1"},
        {"kt.Animate3D:setTransitionTime(-1) return string.format('%.3f', "
         "kt.Animate3D:getTransitionTime())",
         "0.100"},
        {"return kt.Animate3D:createWithFrames(kt.Animation3D:create(models .. 'bent-bar.k3b'), 0, "
         "30):getDuration()",
         "1"},
        {"return tostring(rawequal(kt.Animation3D:create(models .. 'bent-bar.k3b'), "
         "kt.Animation3D:create(models .. 'bent-bar.k3b', '')))",
         "true"},
        {"return tostring(kt.Animation3D:create(models .. 'bent-bar.k3b', 'none'))", "nil"},
        {"local a = cube():getMesh():getMeshVertexAttribute(0) "
         "return a.size .. ' ' .. a.type .. ' ' .. a.vertexAttrib .. ' ' .. a.attribSizeBytes",
         "3 5126 0 12"},
        {"local m = cube():getMesh() return "
         "tostring(m:getMeshVertexAttribute(m:getMeshVertexAttribCount())) "
         ".. ' ' .. tostring(m:getMeshVertexAttribute(-1))",
         "nil nil"},
        {"local s = cube() s:setCullFace(1029) s:setLightMask(4294967295) return s:getLightMask()",
         "4294967295"},
        {"return tostring(cube():getSkeleton())", "nil"},
        {"local k = bar():getSkeleton() return tostring(k:getBoneByName('x')) .. ' ' .. "
         "tostring(rawequal(k:getBoneByName('bone1'), k:getBoneByName('bone1')))",
         "nil true"},
        {"local k = bar():getSkeleton() local b = k:getBoneByName('bone1') "
         "return tostring(rawequal(k:getBoneByIndex(k:getBoneIndex(b)), b)) .. ' ' .. "
         "k:getBoneIndex(nil) .. ' ' .. "
         "tolua.type(b)",
         "true -1 kt.Bone3D"},
        {"local k = bar():getSkeleton() return tostring(k:getRootBone(-1)) .. ' ' .. "
         "tostring(k:getRootBone(k:getRootCount())) .. ' ' .. "
         "tostring(k:getBoneByIndex(k:getBoneCount()))",
         "nil nil nil"},
        {"local s = bar() local a = s:getAttachNode('bone1') "
         "return tolua.type(a) .. ' ' .. tostring(a:getParent() == s) .. ' ' .. "
         "tostring(s:getAttachNode('x'))",
         "kt.AttachNode true nil"},
        {"local k = bar():getSkeleton() return tolua.type(kt.AttachNode:create(k:getRootBone(0)))",
         "kt.AttachNode"},
        {"return tolua.type(kt.Sprite3DCache:getInstance())", "kt.Sprite3DCache"},
    };
    for (const ResultCase& c : cases)
        EXPECT_EQ(eval(c.code), c.result) << c.code;

    // The texts are part of what scripts see and are compared as they stand, also where the
    // numbers look odd. A count leaves out self, so calling getInstance with a dot and no argument
    // gives 0 - 1 = -1. Where a nil is the cause, the message adds which argument it was, even
    // though the count was right.
    expectErrorsAfterPosition({
        {"kt.Animate3D:createWithFrames(kt.Animation3D:create(models .. 'bent-bar.k3b'), 0)",
         "kt.Animate3D:createWithFrames has wrong number of arguments: 2, was expecting 3\n "},
        {"kt.Animate3D:create(nil)", "kt.Animate3D:create has wrong number of arguments: 1, was "
                                     "expecting 1 (argument 1 is nil)"},
        {"kt.Animate3D:createWithFrames(nil, 0, 30)",
         "invalid arguments in function 'lua_kite_3d_Animate3D_createWithFrames' (argument 1 is "
         "nil)"},
        {"kt.Sprite3DCache.getInstance()",
         "kt.Sprite3DCache:getInstance has wrong number of arguments: -1, was expecting 0\n "},
        {"kt.Sprite3D:create('a', 'b', 'c')",
         "kt.Sprite3D:create has wrong number of arguments: 3, was expecting 2"},
        {"kt.AttachNode:create(nil)",
         "invalid arguments in function 'lua_kite_3d_AttachNode_create' (argument 1 is nil)"},
    });

    // A handle kept from before destroyInstance fails its self check; getInstance makes a new cache.
    run("oldCache = kt.Sprite3DCache:getInstance() cube() kt.Sprite3DCache:destroyInstance()");
    // The exact text is not fixed here; what counts is that the stale handle raises an error and
    // does not reach the destroyed cache.
    EXPECT_NE(errorOf("oldCache:removeAllSprite3DData()"), "(no error)");
    // removeAllSprite3DData returns a cache object, so the call can be chained, while the line
    // also shows that the new cache works after the old one is gone.
    EXPECT_EQ(eval("local c = kt.Sprite3DCache:getInstance() c:removeSprite3DData(models .. "
                   "'red-cube.k3b') "
                   "return tolua.type(c:removeAllSprite3DData())"),
              "kt.Sprite3DCache");
}

// AABB, OBB and Ray are made with new and behave as values: reading a member or asking for a box
// gives a copy, and only assignment or a method call changes the original.
TEST_F(Kite3DScriptTest, BoxesAndRaysAreScriptValues)
{
    // Both globals are shared by the cases below. The OBB is built while the box is still the unit
    // cube and keeps its own data.
    run(R"(
        box = kt.AABB:new({x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 1})
        obb = kt.OBB:new(box)
    )");
    // The order matters: box:reset() empties `box`, and the OBB cases after it still find the unit
    // cube in `obb`. The transform's elements 13 to 15 are the translation, so (1, 1, 1) moves by
    // 5 to (6, 6, 6). Over the 8 corners of the unit cube each axis adds up to 4, which gives 12.
    // getCorners with a table of ten overwrites the first eight, turns the 9 that is no point into
    // 0 0 0, and keeps the tenth.
    const ResultCase cases[] = {
        {"return tostring(kt.AABB:new():isEmpty())", "true"},
        {"return tostring(box:containPoint({x = 0.5, y = 0.5, z = 0.5})) .. ' ' .. "
         "tostring(box:containPoint({x = 2, y = 0.5, z = 0.5}))",
         "true false"},
        {"return point(box:getCenter())", "0.5 0.5 0.5"},
        // Reading a variable gives a copy; writing one changes the box.
        {"local a, b = box._min, box._min a.x = 5 return tostring(rawequal(a, b)) .. ' ' .. "
         "point(box._min)",
         "false 0 0 0"},
        {"local b = kt.AABB:new() b._min = {x = -1, y = -2, z = -3} b._min = 'no point' return "
         "point(b._min)",
         "-1 -2 -3"},
        // A matrix of 15 numbers changes nothing and gives nothing.
        {"local b = kt.AABB:new({x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 1}) "
         "local r = select('#', b:transform({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 5})) "
         "return r .. ' ' .. point(b._max)",
         "0 1 1 1"},
        {"local b = kt.AABB:new({x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 1}) "
         "b:transform({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 5, 1}) return point(b._max)",
         "6 6 6"},
        {"local c = box:getCorners() local far = 0 for _, p in ipairs(c) do far = far + p.x + p.y "
         "+ p.z end "
         "return #c .. ' ' .. far",
         "8 12"},
        // A count beyond the table takes the whole table; a point that does not convert changes nothing.
        {"local b = kt.AABB:new() b:updateMinMax({{x = 1, y = 2, z = 3}, {x = -1, y = 0, z = 0}}, "
         "9) "
         "b:updateMinMax({{x = 9, y = 9, z = 9}, 'x'}) return point(b._min) .. ' ' .. "
         "point(b._max)",
         "-1 0 0 1 2 3"},
        {"local b = kt.AABB:new() b:updateMinMax({{x = 1, y = 2, z = 3}, {x = 4, y = 5, z = 6}}, "
         "1) "
         "return point(b._max)",
         "1 2 3"},
        {"return tostring(box:reset() == box) .. ' ' .. tostring(box:isEmpty())", "true true"},
        {"return tostring(obb:containPoint({x = 0.5, y = 0.5, z = 0.5})) .. ' ' .. "
         "point(obb._center)",
         "true 0.5 0.5 0.5"},
        {"local fitted = kt.OBB:new({{x = 0, y = 0, z = 0}, {x = 2, y = 0, z = 0}, {x = 0, y = 2, "
         "z = 0}, "
         "{x = 0, y = 0, z = 2}}) return tostring(fitted:containPoint({x = 0.3, y = 0.3, z = "
         "0.3}))",
         "true"},
        {"return #obb:getCorners({{x = 1, y = 1, z = 1}})", "8"},
        {"local t = obb:getCorners({1, 2, 3, 4, 5, 6, 7, 8, 9, {x = 7, y = 8, z = 9}}) "
         "return #t .. ' ' .. point(t[9]) .. ' ' .. point(t[10])",
         "10 0 0 0 7 8 9"},
        {"return select('#', kt.Ray:new():intersects(nil))", "0"},
        {"return tostring(kt.OBB:new(kt.AABB:new({x = 5, y = 5, z = 5}, {x = 6, y = 6, z = "
         "6})):intersects(obb))",
         "false"},
    };
    for (const ResultCase& c : cases)
        EXPECT_EQ(eval(c.code), c.result) << c.code;

    // A ray meets an oriented box it points at or starts in, and misses one beside it or behind it.
    struct RayCase
    {
        // Origin and direction are Lua table text, pasted into the script as they are.
        const char* origin;
        const char* direction;
        const char* hits;
    };
    // The box reaches from -1 to 1 on every axis, which keeps the expected hits easy to work out
    // by hand.
    run("unit = kt.OBB:new(kt.AABB:new({x = -1, y = -1, z = -1}, {x = 1, y = 1, z = 1}))");
    // From z = 5 towards -z the ray enters the box at z = 1. Moved to x = 3 it passes beside it,
    // and turned towards +z it has the box behind it. A start at 0.5 lies inside and counts as a
    // hit, while y = 1.5 runs above the top at 1.
    for (const RayCase& c :
         {RayCase{"{x = 0, y = 0, z = 5}", "{x = 0, y = 0, z = -1}", "true"},
          RayCase{"{x = 3, y = 0, z = 5}", "{x = 0, y = 0, z = -1}", "false"},
          RayCase{"{x = 0, y = 0, z = 5}", "{x = 0, y = 0, z = 1}", "false"},
          RayCase{"{x = 0.5, y = 0.5, z = 0.5}", "{x = 1, y = 0, z = 0}", "true"},
          RayCase{"{x = -5, y = 1.5, z = 0.5}", "{x = 1, y = 0, z = 0}", "false"}})
    {
        const std::string code = std::string("return tostring(kt.Ray:new(") + c.origin + ", "
                                 + c.direction + "):intersects(unit))";
        EXPECT_EQ(eval(code), c.hits) << code;
    }
    // The translation by 10 moves the origin from (0, 0, 5) to (10, 0, 5) and leaves the direction
    // alone. The ray then passes x = 10, well outside the box, so the hit it had before becomes a
    // miss.
    EXPECT_EQ(eval("local r = kt.Ray:new() r:set({x = 0, y = 0, z = 5}, {x = 0, y = 0, z = -1}) "
                   "r:transform({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}) "
                   "return point(r._origin) .. ' ' .. tostring(r:intersects(unit))"),
              "10 0 5 false");

    // A constructor reports itself under the class name twice, as in kt.OBB:OBB, although scripts
    // call new. A nil or a value of the wrong type is reported as a wrong count, because no form
    // of the constructor fits it. getCorners refuses an empty table, while a table with a single
    // entry was enough above.
    expectErrorsAfterPosition({
        {"kt.OBB:new(nil)", "kt.OBB:OBB has wrong number of arguments: 1, was expecting 2 \n"},
        {"kt.AABB:new({x = 0, y = 0, z = 0}, 'x')",
         "kt.AABB:AABB has wrong number of arguments: 2, was expecting 0 \n"},
        {"kt.Ray:new(1)", "kt.Ray:Ray has wrong number of arguments: 1, was expecting 0 \n"},
        {"obb:getCorners({})", "Table's len equal 0"},
        {"box:set(1)", "kt.AABB:set has wrong number of arguments: 1, was expecting 2 \n"},
    });
}

// Covers the sprite calls that take several forms: setBlendFunc with two numbers or with a table,
// and createAsync with or without a texture between the model and the callback.
TEST_F(Kite3DScriptTest, SpriteBlendBoxAndBackgroundLoads)
{
    // Both forms of setBlendFunc return the sprite, so calls can be chained. With 'x' as the
    // second number nothing is set and nothing is returned, which select('#') shows as 0. Each
    // getAABB call gives a new object, so a script may change the box without touching the sprite.
    const ResultCase cases[] = {
        {"local s = cube() local b = s:setBlendFunc(1, 771):getBlendFunc() "
         "return b.src .. ' ' .. b.dst",
         "1 771"},
        {"local s = cube() return tostring(rawequal(s:setBlendFunc({src = 1, dst = 771}), s)) .. ' "
         "' .. "
         "s:getBlendFunc().dst",
         "true 771"},
        {"local s = cube() local before = s:getBlendFunc() local n = select('#', s:setBlendFunc(1, "
         "'x')) "
         "local after = s:getBlendFunc() return n .. ' ' .. tostring(before.src == after.src and "
         "before.dst == after.dst)",
         "0 true"},
        {"local s = cube() local box = s:getAABB() "
         "return tolua.type(box) .. ' ' .. tostring(box:isEmpty()) .. ' ' .. "
         "tostring(rawequal(box, s:getAABB()))",
         "kt.AABB false false"},
    };
    for (const ResultCase& c : cases)
        EXPECT_EQ(eval(c.code), c.result) << c.code;

    // A box outlives its sprite.
    run("kept = cube() kept:retain() keptBox = kept:getAABB() kept:release() kept = nil");
    // The frame lets go of what the engine still holds of the sprite, and the collection after it
    // takes the script's handle. Only then does reading the box show that it does not lean on the
    // sprite's memory.
    stepFrames(1);
    run("collectgarbage()");
    EXPECT_EQ(eval("return tostring(keptBox:isEmpty())"), "false");

    // The callback cannot be left out: two strings alone are refused even though a model and a
    // texture are named.
    expectErrorsAfterPosition({
        {"kt.Sprite3D:createAsync('a', 'b', function() end, 4)",
         "kt.Sprite3D:createAsync has wrong number of arguments: 4, was expecting 3"},
        {"kt.Sprite3D:createAsync('a', 'b')",
         "kt.Sprite3D:createAsync has wrong number of arguments: 2, was expecting 3"},
    });

    // Three loads: a model, a model with its texture and a missing file. Each callback runs once,
    // and then its function is let go.
    run(R"(
        loaded = {}
        watched = setmetatable({}, {__mode = 'v'})
        local function expect(key)
            local f = function(sprite) loaded[key] = sprite if sprite then sprite:retain() end end
            watched[key] = f
            return f
        end
        returned = kt.Sprite3D:createAsync(models .. 'bent-bar.k3b', expect('plain'))
        kt.Sprite3D:createAsync(models .. 'bent-bar.k3b', models .. 'red.png', expect('textured'))
        kt.Sprite3D:createAsync(models .. 'none.k3b', expect('missing'))
    )");
    // createAsync returns the class table itself, since there is no sprite to return yet.
    EXPECT_EQ(eval("return tostring(rawequal(returned, kt.Sprite3D))"), "true");
    // The loads may finish in any order, so the wait is for all three. The missing file also has
    // to store a sprite, as a nil would leave loaded.missing unset and the wait would fail.
    ASSERT_TRUE(
        pumpUntil("loaded.plain ~= nil and loaded.textured ~= nil and loaded.missing ~= nil"));
    // A missing file gives a sprite without meshes here, whereas kt.Sprite3D:create gives nil for
    // the same name.
    EXPECT_EQ(
        eval("return tolua.type(loaded.plain) .. ' ' .. loaded.plain:getMeshCount() .. ' ' .. "
             "loaded.missing:getMeshCount()"),
        "kt.Sprite3D 1 0");
    EXPECT_EQ(
        eval("return tostring(loaded.textured:getMesh():getTexture() == kt.Director:getInstance()"
             ":getTextureCache():getTextureForKey(models .. 'red.png'))"),
        "true");
    // First the registry is searched for the functions, then a full collection must empty the weak
    // table. The first check shows that the bindings have let go, the second that nothing else
    // holds the functions either.
    EXPECT_EQ(eval("return tostring(holdsAny(watched))"), "false");
    run("collectgarbage() collectgarbage()");
    EXPECT_EQ(eval("return tostring(next(watched))"), "nil");
    run("for _, s in pairs(loaded) do s:release() end loaded = nil");
}

// A coroutine asks for a model twice: first before it is cached (the callback comes on a later
// frame, after the coroutine has ended), then when it is (the callback runs inside the call).
// Each callback runs once, on the main state, and its function is let go.
TEST_F(Kite3DScriptTest, LoadsAskedFromACoroutineCallBackOnceAndLetTheirFunctionGo)
{
    // coroutine.running() is nil only on the main state in Lua 5.1, and onMainState records that.
    // Each coroutine is resumed once and ends right after asking, so a callback tied to it would
    // have no live coroutine to run on. askCached is a global because `ask` is local to this chunk
    // and could not be reached from the later script.
    run(R"(
        calls = {}
        watched = setmetatable({}, {__mode = 'v'})
        local function expect(key)
            local f = function(sprite)
                calls[key] = (calls[key] or 0) + 1
                onMainState = coroutine.running() == nil
                sprite:retain()
                kept = kept or {}
                kept[key] = sprite
            end
            watched[key] = f
            return f
        end
        local function ask(key)
            local co = coroutine.create(function()
                kt.Sprite3D:createAsync(models .. 'bent-bar.k3b', expect(key))
            end)
            assert(coroutine.resume(co))
        end
        ask('uncached')
        function askCached() ask('cached') end
    )");
    ASSERT_TRUE(pumpUntil("calls.uncached ~= nil"));
    EXPECT_EQ(eval("return tostring(onMainState)"), "true");
    run("askCached()");
    // No frame has been stepped since askCached(), so a count of 1 here means that the callback
    // ran during the call.
    EXPECT_EQ(eval("return tostring(calls.cached)"), "1");
    // Further frames give a wrongly repeated callback the chance to show up as a count of 2.
    stepFrames(2);
    EXPECT_EQ(eval("return calls.uncached .. ' ' .. calls.cached .. ' ' .. "
                   "kept.uncached:getMeshCount() .. ' ' .. kept.cached:getMeshCount()"),
              "1 1 1 1");
    EXPECT_EQ(eval("return tostring(holdsAny(watched))"), "false");
    // Balances the retain in each callback, and must come after the mesh counts above have been
    // read from the kept sprites.
    run("for _, s in pairs(kept) do s:release() end kept = nil");
}

// A red cube in front of the camera, lit from it: its colour at the window's centre, and the
// camera's frustum test with the script's box.
TEST_F(Kite3DScriptTest, ALitModelDrawsAndTheCameraCullsItsBox)
{
    // The cube is scaled by 20 so that it covers the centre pixel, and the light shines along -z,
    // onto the side that faces the camera.
    run(R"(
        local size = kt.Director:getInstance():getWinSize()
        model = cube()
        model:setPosition(size.width / 2, size.height / 2)
        model:setScale(20)
        scene:addChild(model)
        scene:addChild(kt.DirectionLight:create({x = 0, y = 0, z = -1}, {r = 255, g = 255, b = 255}))
        camera = scene:getDefaultCamera()
    )");
    // The frame draws the cube and has to come before the pixel is read.
    stepFrames(1);
    EXPECT_EQ(eval("return tostring(camera:isVisibleInFrustum(model:getAABB()))"), "true");
    const std::uint32_t centre = test::readPixelRGBA(32, 24);
    // The red byte is the topmost and green comes next: 0xF01005FF gives 240 for red and 16 for
    // green. Bounds are used in place of exact values because lighting and texture filtering shift
    // the colour a little.
    EXPECT_GT(centre >> 24, 200u) << std::hex << centre;
    EXPECT_LT((centre >> 16) & 0xFF, 40u) << std::hex << centre;
    // Moves the model far out of the camera's view along z. Its box has to follow the new
    // position, since the test asks for getAABB again and expects the camera to reject it.
    run("model:setPositionZ(10000)");
    stepFrames(1);
    EXPECT_EQ(eval("return tostring(camera:isVisibleInFrustum(model:getAABB()))"), "false");
}

} // namespace
} // namespace kite
