/*
 * Drives sprite frames, animations, animate actions and their caches from Lua and reads the
 * results back as text, numbers or native objects. The fixture writes a sheet of two frames, loads
 * it through the shared SpriteFrameCache and leaves the Lua globals frames, red and blue for the
 * chunks. Both caches are shared by the process, so they are destroyed before and after a test.
 * The last test leaves the script API aside and hands a native Map straight to the conversion
 * function.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/render/TextureCache.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

namespace px = test::plistxml;

// Packed as 0xRRGGBBAA: the blue and the alpha byte are full.
constexpr std::uint32_t kOpaqueBlue = 0x0000FFFFu;

// An engine class scripts have no class for.
class Unscripted : public Ref
{};

// A 32 x 16 sheet of a red and a blue 16 x 16 frame, "sheet.plist" naming them "red.png" and
// "blue.png" (with the alias "r" for red), and fresh shared caches.
class FrameAnimationBindingTest : public test::BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        test::attachHeadlessView(director);
        // Both caches are emptied before the sheet is loaded, so a frame or animation that an
        // earlier test stored under the same name cannot answer here.
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        // Columns 0 to 15 are red and 16 to 31 blue, matching the two texture rects below.
        pictures.writePng("sheet.png", 32, 16,
                          [](int x, int) { return x < 16 ? test::kOpaqueRed : kOpaqueBlue; });
        // The same size as the sheet, so both frame rects also fit when the sheet is loaded onto
        // this picture.
        pictures.writeSolidPng("other.png", 32, 16, test::kOpaqueRed);
        // Rects are written as {{x,y},{width,height}}. The alias r is a second name for this
        // frame.
        const std::string red = px::dict({{"textureRect", px::string("{{0,0},{16,16}}")},
                                          {"spriteSize", px::string("{16,16}")},
                                          {"aliases", px::array({px::string("r")})}});
        const std::string blue = px::dict({{"textureRect", px::string("{{16,0},{16,16}}")},
                                           {"spriteSize", px::string("{16,16}")}});
        // The last argument names the picture the sheet uses when the script gives no texture.
        pictures.writeText(
            "sheet.plist",
            px::sheet(3, px::dict({{"red.png", red}, {"blue.png", blue}}), "sheet.png"));
        // The sheet must be loaded before the lookups, as getSpriteFrame() answers nil for a name
        // it does not know and red and blue would then be empty.
        run("frames = kt.SpriteFrameCache:getInstance() "
            "frames:addSpriteFrames('sheet.plist') "
            "red = frames:getSpriteFrame('red.png') blue = frames:getSpriteFrame('blue.png')");
    }

    void TearDown() override
    {
        // The caches go while the base fixture is still up, and no frame of this test is left in
        // them for the next one.
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        BindingTest::TearDown();
    }

    // The number the chunk returns.
    double number(const std::string& code)
    {
        // After a failed chunk the top of the stack holds the error message, which the check
        // prints; after a good one it holds the result.
        EXPECT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        const double value = lua_tonumber(L, -1);
        // Clears the result or the message, so calls do not pile values up on the shared stack.
        lua_settop(L, 0);
        return value;
    }

    test::PictureFolder pictures;
};

TEST_F(FrameAnimationBindingTest, SpriteFramesKeepTheirGeometry)
{
    // The rect is taller than the 32 x 16 picture and still comes back unchanged: the frame keeps
    // the numbers it is given and does not clip them to the texture.
    run("f = kt.SpriteFrame:create('sheet.png', {x = 0, y = 0, width = 32, height = 32})");
    // The rows share f, so its changes carry over. Setting the original size to 10 x 20 leaves the
    // size in pixels at 32, which shows that the two are stored apart.
    expectResults({
        {"local r = f:getRect() return r.x + r.y == 0 and r.width == 32 and r.height == 32",
         "true"},
        {"return f:isRotated()", "false"},
        {"return f:setRotated(true) == f and f:isRotated()", "true"},
        {"f:setOriginalSize({width = 10, height = 20}) local s = f:getOriginalSize() "
         "return s.width == 10 and s.height == 20",
         "true"},
        {"return f:getOriginalSizeInPixels().width", "32"},
        {"return tolua.type(f:clone())", "kt.SpriteFrame"},
        {"return f:clone() ~= f", "true"},
        {"return tolua.type(red:getTexture())", "kt.Texture2D"},
    });
}

TEST_F(FrameAnimationBindingTest, AnimationsFromFramesAndObjectArrays)
{
    // In "2 0 1" the numbers are the frame count, a delay of 0 when none is given and one loop.
    // Frames read back compare equal to those put in, because a native object keeps its Lua
    // identity. The setters return their object, which lets the calls chain.
    expectResults({
        {"local a = kt.Animation:create() return #a:getFrames() .. ' ' .. a:getLoops()", "0 1"},
        {"local a = kt.Animation:createWithSpriteFrames({red, blue}) "
         "return #a:getFrames() .. ' ' .. a:getDelayPerUnit() .. ' ' .. a:getLoops()",
         "2 0 1"},
        // Entries of other classes or types are skipped.
        {"return #kt.Animation:createWithSpriteFrames({red, 5, blue}):getFrames()", "2"},
        {"local a = kt.Animation:create() return a:clone() ~= a", "true"},
        {"local f = {kt.AnimationFrame:create(red, 1, {}), kt.AnimationFrame:create(blue, 2, {})} "
         "local a = kt.Animation:create() "
         "local back = a:setFrames(f):getFrames() return back[1] == f[1] and back[2] == f[2]",
         "true"},
        {"return kt.AnimationFrame:create(red, 1, {a = 1}):getUserInfo().a", "1"},
        {"local f = kt.AnimationFrame:create(red, 1, {}) "
         "f:setUserInfo({name = 'a', speed = 2}) local u = f:getUserInfo() "
         "return u.name .. u.speed",
         "a2"},
        // A frame may hold no sprite frame, and still clones.
        {"local f = kt.AnimationFrame:create(nil, 1, {}) "
         "return tolua.type(f:clone()) .. ' ' .. tostring(f:getSpriteFrame())",
         "kt.AnimationFrame nil"},
        {"local f = kt.AnimationFrame:create(red, 1, {}) "
         "return f:setSpriteFrame(nil) == f and f:getSpriteFrame() == nil",
         "true"},
    });
    // The delay is held as a float, so 0.1 comes back as 0.1f widened to double, which differs
    // from the double 0.1. Hence the comparison of numbers instead of text.
    EXPECT_EQ(number("return kt.Animation:createWithSpriteFrames({red}, 0.1):getDelayPerUnit()"),
              static_cast<double>(0.1f));
}

TEST_F(FrameAnimationBindingTest, BadArgumentsRaiseTheirBindingsErrors)
{
    run("anim = kt.Animation:createWithSpriteFrames({red, blue})");
    // The counts leave out the self that the colon passes, so kt.Animate:create() reports 0. A
    // table that contains itself has no finite copy and is refused as user info.
    expectErrors({
        {"kt.SpriteFrame:create('x', {x = 0, y = 0, width = 1, height = 1}, true)",
         "kt.SpriteFrame:create has wrong number of arguments: 3, was expecting 2"},
        {"kt.SpriteFrame:create('x', {x = 0, y = 0, width = 1, height = 1}, 'no', {}, {})",
         "kt.SpriteFrame:create has wrong number of arguments: 5, was expecting 2"},
        {"kt.AnimationFrame:create(red, 1)",
         "kt.AnimationFrame:create has wrong number of arguments: 2, was expecting 3\n "},
        {"kt.Animation:createWithSpriteFrames('x')",
         "invalid arguments in function 'lua_kite_Animation_createWithSpriteFrames'"},
        {"anim:setFrames('x')", "invalid arguments in function 'lua_kite_Animation_setFrames'"},
        {"kt.Animate:create()",
         "kt.Animate:create has wrong number of arguments: 0, was expecting 1\n "},
        {"local t = {} t.self = t kt.AnimationFrame:create(red, 1, {}):setUserInfo(t)",
         "invalid arguments in function 'lua_kite_AnimationFrame_setUserInfo'"},
    });
    // The generated bindings of these classes name the calling line first; the calls above do not.
    expectErrorsWithPosition({
        {"frames:addSpriteFrames('sheet.plist', true)",
         "kt.SpriteFrameCache:addSpriteFramesWithFile has wrong number of arguments: 2, was "
         "expecting 2 \n"},
        {"frames:getSpriteFrame()",
         "kt.SpriteFrameCache:getSpriteFrameByName has wrong number of arguments: 0, was "
         "expecting 1 \n"},
        {"kt.AnimationCache:getInstance():addAnimations()",
         "kt.AnimationCache:addAnimationsWithFile has wrong number of arguments: 0, was "
         "expecting 1 \n"},
        {"kt.AnimationCache:getInstance():addAnimationsWithDictionary(5, 'x')",
         "invalid arguments in function 'lua_kite_AnimationCache_addAnimationsWithDictionary'"},
    });
    // The refused setFrames('x') left the two frames in place.
    EXPECT_EQ(eval("return #anim:getFrames()"), "2");
}

TEST_F(FrameAnimationBindingTest, DeepUserInfoComesBackWhole)
{
    // The outer table is level 1 and the loop nests 299 more, with the leaf in the innermost.
    // Reading back also starts at 1 and steps inward 299 times, so the result is 300 followed by
    // the leaf x.
    EXPECT_EQ(eval("local t = {} local c = t for _ = 1, 299 do c.n = {} c = c.n end c.leaf = 'x' "
                   "local f = kt.AnimationFrame:create(red, 1, t) "
                   "local back, depth = f:getUserInfo(), 1 "
                   "while back.n do back = back.n depth = depth + 1 end "
                   "return depth .. back.leaf"),
              "300x");
}

TEST_F(FrameAnimationBindingTest, AnimateHoldsItsAnimationAndSwitchesTheSpritesFrames)
{
    // Created before the script runs, so that errors logged by the chunk or during the stepped
    // frames are caught for the check at the end.
    test::LogCapture log;
    // Each frame lasts 0.25 seconds, so the repeated action shows red for the first quarter
    // second, blue for the second and then starts over.
    run("anim = kt.Animation:createWithSpriteFrames({red, blue}, 0.25) "
        "animate = kt.Animate:create(anim) "
        "sprite = kt.Sprite:createWithSpriteFrameName('red.png') "
        "local scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene) "
        "scene:addChild(sprite) "
        "sprite:runAction(kt.RepeatForever:create(animate))");
    EXPECT_EQ(eval("return animate:getAnimation() == anim"), "true");
    EXPECT_EQ(eval("return animate:setAnimation(anim) == animate"), "true");
    EXPECT_EQ(eval("return tolua.type(sprite:getSpriteFrame())"), "kt.SpriteFrame");
    // Five steps must stay below 0.25 seconds. The rect's x tells the frames apart: 0 is red, 16
    // is blue.
    stepFrames(5);
    // Red, the first frame, until a quarter second has passed; then blue.
    EXPECT_EQ(eval("return sprite:getSpriteFrame():getRect().x"), "0");
    // Twenty-five steps in total must end between 0.25 and 0.5 seconds, before the loop returns to
    // red. Both counts depend on the length of a step and have to change with it.
    stepFrames(20);
    EXPECT_EQ(eval("return sprite:getSpriteFrame():getRect().x"), "16");
    EXPECT_FALSE(log.contains("[LUA ERROR]")) << log.text();
}

TEST_F(FrameAnimationBindingTest, SheetsLoadOntoTheTextureTheScriptNames)
{
    run("frames:removeSpriteFrames()");
    // The texture can be given as an object or as a file name; nil falls back to the picture the
    // sheet names itself.
    const struct
    {
        const char* load;
        const char* textureFile;
    } cases[] = {
        {"frames:addSpriteFrames('sheet.plist', kt.Sprite:create('other.png'):getTexture())",
         "other.png"},
        {"frames:addSpriteFrames('sheet.plist', 'other.png')", "other.png"},
        {"frames:addSpriteFrames('sheet.plist', nil)", "sheet.png"},
    };
    auto* textures = director->getTextureCache();
    for (const auto& c : cases)
    {
        // The frames are removed before each load, so the lookup below finds the frame this load
        // made and not one from the case before.
        run("frames:removeSpriteFrames() " + std::string(c.load));
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("red.png");
        // Stops the test here, because the next check dereferences the frame.
        ASSERT_NE(frame, nullptr) << c.load;
        // Compares pointers, which relies on addImage() returning the texture already cached for
        // that file.
        EXPECT_EQ(frame->getTexture(), textures->addImage(c.textureFile)) << c.load;
    }
    // The last case leaves the sheet loaded. The alias and the full name must give the same frame
    // object and not two equal ones.
    EXPECT_EQ(eval("return frames:getSpriteFrame('r') == frames:getSpriteFrame('red.png')"),
              "true");
    EXPECT_EQ(eval("return frames:getSpriteFrame('none')"), "nil");
    EXPECT_EQ(eval("return tolua.type(kt.Sprite:createWithSpriteFrameName('blue.png'))"),
              "kt.Sprite");
}

TEST_F(FrameAnimationBindingTest, AnimationCachesSharedAndOwn)
{
    // This sheet alone defines green.png, so finding that frame later proves that the sheet was
    // loaded.
    pictures.writeText(
        "more.plist",
        px::sheet(3,
                  px::dict({{"green.png", px::dict({{"textureRect", px::string("{{0,0},{8,8}}")},
                                                    {"spriteSize", px::string("{8,8}")}})}}),
                  "other.png"));
    // A cache made with new() is separate from the shared one, so 'mine' is found in the first and
    // not in the second. The flap animation lasts 0.5 times (1 + 2) units, which is 1.5 seconds.
    // After destroyInstance() the next getInstance() starts empty, so flap is gone.
    expectResults({
        {"return kt.AnimationCache:getInstance():init()", "true"},
        {"local own = kt.AnimationCache:new() "
         "own:addAnimation(kt.Animation:createWithSpriteFrames({red}), 'mine') "
         "return own ~= kt.AnimationCache:getInstance() and own:getAnimation('mine') ~= nil "
         "and kt.AnimationCache:getInstance():getAnimation('mine') == nil",
         "true"},
        // Format 2 frames by name, after loading the sheets the properties list.
        {"local cache = kt.AnimationCache:getInstance() "
         "cache:addAnimationsWithDictionary({properties = {format = 2, spritesheets = "
         "{'more.plist'}}, animations = {flap = {delayPerUnit = 0.5, frames = {"
         "{spriteframe = 'green.png', delayUnits = 1}, {spriteframe = 'red.png', delayUnits = 2}"
         "}}}}, 'anims.plist') "
         "local a = cache:getAnimation('flap') return #a:getFrames() .. ' ' .. a:getDuration()",
         "2 1.5"},
        {"return tostring(frames:getSpriteFrame('green.png') ~= nil)", "true"},
        {"return kt.AnimationCache:destroyInstance() == kt.AnimationCache", "true"},
        {"return kt.AnimationCache:getInstance():getAnimation('flap')", "nil"},
    });
}

TEST_F(FrameAnimationBindingTest, ObjectMapsPushOnlyRegisteredObjects)
{
    Map<std::string, Ref*> objects;
    objects.insert("sprite", Sprite::create());
    auto* unregistered = new Unscripted();
    objects.insert("other", unregistered);
    // The map holds its own reference, so giving up the one from new leaves the map as the sole
    // owner.
    unregistered->release();
    // The conversion must push exactly one table, which lua_setglobal then pops. An equal height
    // afterwards shows that the skipped object left nothing on the stack.
    const int top = lua_gettop(L);
    ktmap_string_key_to_luaval(L, objects);
    lua_setglobal(L, "objects");
    EXPECT_EQ(lua_gettop(L), top);
    // The 1 is the number of entries: the sprite arrived, and the object without a Lua class left
    // no key behind.
    EXPECT_EQ(eval("local n = 0 for _ in pairs(objects) do n = n + 1 end "
                   "return n .. tolua.type(objects.sprite)"),
              "1kt.Sprite");
}

} // namespace
} // namespace kite
