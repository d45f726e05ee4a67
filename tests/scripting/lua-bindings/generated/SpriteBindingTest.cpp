/*
 * Scripts create sprites, progress timers and sprite batches from small pictures written for the
 * test, and the results are checked as returned text, as error text or as pixels of the drawn
 * frame. The fixture attaches a headless view and starts an empty scene, and show() adds a node to
 * it at a known corner, so the expected pixels follow from picture sizes plus 10. Later chunks of
 * a test reuse the globals of earlier ones. Checks that concern refusals also make sure that the
 * object kept its former state.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/render/TextureAtlas.h"
#include "kite/scene/SpriteBatchNode.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kite {
namespace {

using test::kOpaqueBlack;
using test::kOpaqueRed;

// Red, green, blue and alpha from the highest byte down, the order in which pixels are read back.
constexpr std::uint32_t kOpaqueGreen = 0x00FF00FFu;

// Scripts that build a scene from pictures in a resource folder; the test steps frames and reads
// the 64 x 48 framebuffer back (one point per pixel, origin at the bottom left).
class SpriteBindingTest : public test::BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        // The view is attached before a script makes a sprite, since textures and drawing need its
        // GL context.
        test::attachHeadlessView(director);
        pictures.writeSolidPng("red.png", 8, 8, kOpaqueRed);
        // Left half red, right half green.
        pictures.writePng("halves.png", 16, 8,
                          [](int x, int) { return x < 8 ? kOpaqueRed : kOpaqueGreen; });
        pictures.writeSolidPng("bar.png", 40, 20, kOpaqueRed);
        run("scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene)");
    }

    // Adds the node the chunk returns to the running scene, its bottom-left corner at (10, 10).
    void show(const std::string& code)
    {
        // The code is wrapped in a function that is called at once, so it must return the node.
        // Its locals stay inside, while globals it sets remain for later chunks. The anchor and
        // position set here replace what the code chose for the returned node itself.
        run("local node = (function() " + code
            + " end)() "
              "node:setAnchorPoint({x = 0, y = 0}) node:setPosition(10, 10) scene:addChild(node)");
        // The frames are stepped here, so callers can read pixels straight away.
        stepFrames(2);
    }

    test::PictureFolder pictures;
};

TEST_F(SpriteBindingTest, ASpriteFromAFileIsAScriptSpriteThatDraws)
{
    EXPECT_EQ(eval("return tolua.type(kt.Sprite:create('red.png'))"), "kt.Sprite");
    show("return kt.Sprite:create('red.png')");
    // The 8 x 8 picture covers 10 to 17 on both axes. The pixels 11 and 17 lie near two opposite
    // corners, and x 19 lies just outside.
    EXPECT_EQ(test::readPixelRGBA(11, 11), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(17, 17), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(19, 13), kOpaqueBlack);
}

TEST_F(SpriteBindingTest, ASpriteFromARectangleOfAFileDrawsThatPart)
{
    EXPECT_EQ(
        eval("local s = kt.Sprite:create('halves.png', {x = 8, y = 0, width = 8, height = 8}) "
             "local size = s:getContentSize() return size.width .. 'x' .. size.height"),
        "8x8");
    show("return kt.Sprite:create('halves.png', {x = 8, y = 0, width = 8, height = 8})");
    // The rectangle starts at x 8 of the picture, so just its green half is drawn. The whole
    // picture would reach x 25 and colour the pixel at 19 as well.
    EXPECT_EQ(test::readPixelRGBA(11, 11), kOpaqueGreen);
    EXPECT_EQ(test::readPixelRGBA(17, 17), kOpaqueGreen);
    EXPECT_EQ(test::readPixelRGBA(19, 13), kOpaqueBlack);
}

TEST_F(SpriteBindingTest, SpriteCreatorsAndSetters)
{
    // A sprite made without arguments has no size in either direction.
    EXPECT_EQ(
        eval("local size = kt.Sprite:create():getContentSize() return size.width + size.height"),
        "0");
    // A missing file, an unknown frame name and a nil frame each give nil instead of raising an
    // error, so a script has to test the result.
    EXPECT_EQ(eval("return kt.Sprite:create('missing.png')"), "nil");
    EXPECT_EQ(eval("return kt.Sprite:createWithSpriteFrameName('no such frame')"), "nil");
    EXPECT_EQ(eval("return kt.Sprite:createWithSpriteFrame(nil)"), "nil");
    // This texture stays in a global: the creators below cut rectangles from it, and a later check
    // compares it with the one a sprite gets for nil.
    run("texture = kt.Sprite:create('halves.png'):getTexture()");
    EXPECT_EQ(eval("return tolua.type(texture)"), "kt.Texture2D");
    // The flag and the width are joined into one text, "false" and 4.
    EXPECT_EQ(
        eval(
            "local s = kt.Sprite:createWithTexture(texture, {x = 0, y = 0, width = 4, height = 8}) "
            "return tostring(s:isTextureRectRotated()) .. s:getTextureRect().width"),
        "false4");
    EXPECT_EQ(eval("return kt.Sprite:createWithTexture(texture, {x = 0, y = 0, width = 4, height = "
                   "8}, true)"
                   ":isTextureRectRotated()"),
              "true");
    // Without a rectangle the sprite takes the whole texture, 16 wide.
    EXPECT_EQ(eval("return kt.Sprite:createWithTexture(texture):getContentSize().width"), "16");

    // Setters return the sprite, so calls chain; nil flags are false, a nil texture is the white one.
    run("sprite = kt.Sprite:create('red.png')");
    EXPECT_EQ(eval("return sprite:setFlippedX(true):setFlippedY(true) == sprite"), "true");
    EXPECT_EQ(eval("return tostring(sprite:isFlippedX()) .. tostring(sprite:isFlippedY())"),
              "truetrue");
    EXPECT_EQ(eval("sprite:setFlippedX(nil) return sprite:isFlippedX()"), "false");
    EXPECT_EQ(eval("sprite:setTexture(nil) return sprite:getTexture() ~= nil and "
                   "sprite:getTexture() ~= texture"),
              "true");
    // Setting a texture by file name also resets the rectangle to the new picture, from the 8 wide
    // red one to 16.
    EXPECT_EQ(eval("sprite:setTexture('halves.png') return sprite:getTextureRect().width"), "16");
    // Each field has a different digit, so swapped fields would show in the joined text.
    EXPECT_EQ(eval("sprite:setTextureRect({x = 1, y = 2, width = 3, height = 4}) "
                   "local r = sprite:getTextureRect() return r.x .. r.y .. r.width .. r.height"),
              "1234");
    EXPECT_EQ(eval("sprite:setAtlasIndex(7) return sprite:getAtlasIndex()"), "7");
    EXPECT_EQ(eval("local b = sprite:getBlendFunc() return b.src .. ',' .. b.dst"), "1,771");
    // Neither batch node nor atlas: nil, and the atlas has no script class.
    EXPECT_EQ(eval("return tostring(sprite:getBatchNode()) .. tostring(sprite:getTextureAtlas())"),
              "nilnil");
}

// The object form is tried first: anything that is not a frame object is taken as a frame name.
TEST_F(SpriteBindingTest, ASpriteFrameGivenByAnythingButAFrameIsLookedUpByName)
{
    run("sprite = kt.Sprite:create('red.png')");
    const struct
    {
        // A piece of Lua source: 123 is a number there, and 'walk_01' with its quotes a string.
        const char* argument;
        const char* name;
    } cases[] = {{"123", "'123'"}, {"'walk_01'", "'walk_01'"}};
    for (const auto& c : cases)
    {
        // The capture is created anew for each case and before the call, so a message from the
        // case before cannot satisfy the check.
        test::LogCapture log;
        // An unknown name is logged and raises nothing, and the call still returns the sprite.
        EXPECT_EQ(eval(std::string("return sprite:setSpriteFrame(") + c.argument + ") == sprite"),
                  "true");
        EXPECT_TRUE(log.contains(std::string("no sprite frame named ") + c.name)) << log.text();
    }
}

TEST_F(SpriteBindingTest, SpriteErrorTexts)
{
    // The table covers wrong counts as well as values that do not convert. createWithTexture(nil)
    // has a matching count, yet it is reported with the count text, "1, was expecting 1", and a
    // note about the nil argument.
    run("sprite = kt.Sprite:create('red.png')");
    // Each error names the calling line first.
    expectErrorsWithPosition({
        {"kt.Sprite:create('a', {}, 3)",
         "kt.Sprite:create has wrong number of arguments: 3, was expecting 2"},
        {"kt.Sprite:createWithTexture(nil)", "kt.Sprite:createWithTexture has wrong number of "
                                             "arguments: 1, was expecting 1 (argument 1 is nil)"},
        {"sprite:setTextureRect({}, true)",
         "kt.Sprite:setTextureRect has wrong number of arguments: 2, was expecting 1 \n"},
        {"sprite:setFlippedX('yes')",
         "invalid arguments in function 'lua_kite_Sprite_setFlippedX'"},
        {"sprite:isFrameDisplayed(nil)",
         "invalid arguments in function 'lua_kite_Sprite_isFrameDisplayed' (argument 1 is nil)"},
        {"sprite:setSpriteFrame()",
         "kt.Sprite:setSpriteFrame has wrong number of arguments: 0, was expecting 1 \n"},
        {"kt.Sprite:createWithSpriteFrameName()", "kt.Sprite:createWithSpriteFrameName has wrong "
                                                  "number of arguments: 0, was expecting 1\n "},
    });
    // The refused setFlippedX('yes') has not touched the flag.
    EXPECT_EQ(eval("return sprite:isFlippedX()"), "false");
}

TEST_F(SpriteBindingTest, AProgressTimerAtThirtyPercentShowsTheLeftOfItsBar)
{
    // Type 1 is the bar form. A midpoint with x 0 makes the bar grow from its left edge, and a
    // change rate of 1 for x and 0 for y lets the width follow the percentage while the full
    // height stays. The pixels are read at y 20, the middle of the bar's span from 10 to 30.
    show("local timer = kt.ProgressTimer:create(kt.Sprite:create('bar.png')) "
         "timer:setType(1):setMidpoint({x = 0, y = 0.5}):setBarChangeRate({x = 1, y = "
         "0}):setPercentage(30) "
         "return timer");
    // The bar spans x 10 to 50; 30 % of it ends at x 22.
    EXPECT_EQ(test::readPixelRGBA(11, 20), kOpaqueRed);
    // The two pixels on either side of the edge, 21 and 23, fix the drawn width at about 12 of the
    // 40 points.
    EXPECT_EQ(test::readPixelRGBA(21, 20), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(23, 20), kOpaqueBlack);
    EXPECT_EQ(test::readPixelRGBA(48, 20), kOpaqueBlack);
}

TEST_F(SpriteBindingTest, AProgressTimersDirectionShowsFromTheNextChangeOfPercentage)
{
    // timer has no local in front of it, so it remains a global for the chunks that follow. Its
    // type is left at the default, the radial form.
    show("timer = kt.ProgressTimer:create(kt.Sprite:create('bar.png')) timer:setPercentage(25) "
         "return timer");
    // Radial about (30, 20): 12 to 3 o'clock.
    EXPECT_EQ(test::readPixelRGBA(40, 25), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(20, 25), kOpaqueBlack);

    // The getter shows the new direction at once, but the frame drawn next still has its old
    // quarter on the right: the shape is not rebuilt until the percentage changes.
    EXPECT_EQ(eval("return timer:setReverseDirection(true):isReverseDirection()"), "true");
    stepFrames(1);
    EXPECT_EQ(test::readPixelRGBA(40, 25), kOpaqueRed);
    // Past the bottom-left corner the fan has a new size and is rebuilt whole: 12 o'clock round
    // counter-clockwise.
    run("timer:setPercentage(60)");
    stepFrames(1);
    // 60 % of a turn is 216 degrees. Counter-clockwise from the top, the upper left quarter is
    // covered by the first 90, while the upper right one would begin at 270 and stays empty.
    EXPECT_EQ(test::readPixelRGBA(20, 25), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(40, 25), kOpaqueBlack);
}

TEST_F(SpriteBindingTest, ProgressTimerMethods)
{
    // The sprite is kept in a global so that the timer's getter can be compared with it, here and
    // again after the refused calls.
    run("sprite = kt.Sprite:create('bar.png') timer = kt.ProgressTimer:create(sprite)");
    EXPECT_EQ(eval("return tolua.type(timer)"), "kt.ProgressTimer");
    EXPECT_EQ(eval("return timer:getSprite() == sprite"), "true");
    // A new timer starts with type 0 and at 0 percent.
    EXPECT_EQ(eval("return timer:getType() .. ',' .. timer:getPercentage()"), "0,0");
    EXPECT_EQ(eval("timer:setType(1) return timer:getType()"), "1");
    // A percentage above 100 is limited to 100.
    EXPECT_EQ(eval("timer:setPercentage(140) return timer:getPercentage()"), "100");
    // Each coordinate of the midpoint is limited to 1 by itself: x 2 becomes 1, while y 0.25 is
    // kept.
    EXPECT_EQ(eval("local m = timer:setMidpoint({x = 2, y = 0.25}):getMidpoint() return m.x .. ',' "
                   ".. m.y"),
              "1,0.25");
    EXPECT_EQ(eval("local r = timer:setBarChangeRate({x = 0, y = 1}):getBarChangeRate() return r.x "
                   ".. ',' .. r.y"),
              "0,1");
    // Each error names the calling line first.
    expectErrorsWithPosition({
        {"timer:setReverseDirection(1)", "kt.ProgressTimer:setReverseProgress has wrong number of "
                                         "arguments: 1, was expecting 1 \n"},
        {"kt.ProgressTimer:create()",
         "kt.ProgressTimer:create has wrong number of arguments: 0, was expecting 1\n "},
        {"kt.ProgressTimer:create(nil)",
         "invalid arguments in function 'lua_kite_ProgressTimer_create' (argument 1 is nil)"},
        {"timer:setSprite(nil)",
         "invalid arguments in function 'lua_kite_ProgressTimer_setSprite' (argument 1 is nil)"},
        {"timer:setPercentage('many')",
         "invalid arguments in function 'lua_kite_ProgressTimer_setPercentage'"},
    });
    // setSprite(nil) raised its error before it changed anything, so the timer still has its first
    // sprite.
    EXPECT_EQ(eval("return timer:getSprite() == sprite"), "true");
}

TEST_F(SpriteBindingTest, ASpriteBatchDrawsItsSprites)
{
    EXPECT_EQ(eval("return tolua.type(kt.SpriteBatchNode:create('red.png'))"),
              "kt.SpriteBatchNode");
    // The sprite is made from the batch's own texture, since a batch draws its children with one
    // texture. Its position is relative to the batch.
    show("local batch = kt.SpriteBatchNode:create('red.png', 50) "
         "local sprite = kt.Sprite:createWithTexture(batch:getTexture()) "
         "sprite:setAnchorPoint({x = 0, y = 0}) sprite:setPosition(20, 0) batch:addChild(sprite) "
         "return batch");
    // The batch stands at x 10 and the sprite at 20 within it, so the picture covers 30 to 37. The
    // pixel at 25 lies inside the batch's offset but left of the sprite, and the batch draws
    // nothing there.
    EXPECT_EQ(test::readPixelRGBA(31, 11), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(25, 11), kOpaqueBlack);
    // These messages are compared without a position in front, unlike those of the sprite and the
    // progress timer.
    expectErrors({
        {"kt.SpriteBatchNode:create('red.png', 'x')",
         "invalid arguments in function 'lua_kite_SpriteBatchNode_create'"},
        {"kt.SpriteBatchNode:createWithTexture(nil)",
         "invalid arguments in function 'lua_kite_SpriteBatchNode_createWithTexture' (argument 1 "
         "is nil)"},
        {"kt.SpriteBatchNode:create()",
         "kt.SpriteBatchNode:create has wrong number of arguments: 0, was expecting 1\n "},
        {"kt.SpriteBatchNode:create('red.png'):appendChild(nil)",
         "invalid arguments in function 'lua_kite_SpriteBatchNode_appendChild' (argument 1 is "
         "nil)"},
    });
}

// A quad index a script makes up is refused at once, with one log line: far beyond what any atlas
// holds, or past the batch's last quad.
TEST_F(SpriteBindingTest, ABatchRefusesQuadIndicesPastItsQuads)
{
    // The batch is empty, so even the small index 5 lies past its last quad.
    run("batch = kt.SpriteBatchNode:create('red.png')");
    for (const char* index : {"100000", "5"})
    {
        test::LogCapture log;
        run(std::string("batch:insertQuadFromSprite(kt.Sprite:create('red.png'), ") + index + ")");
        const std::string logged = log.text();
        // One line break in the log means one message: the refusal is reported once.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        // The count is read from the native atlas and must still be 0, so a refused insertion
        // leaves no quad behind.
        EXPECT_EQ(native<SpriteBatchNode>("batch")->getTextureAtlas()->getTotalQuads(), 0);
    }
}

// An omitted capacity is the batch's default of 29 quads.
TEST_F(SpriteBindingTest, ABatchsCapacityDefaultsTo29Quads)
{
    // The two createWithTexture cases below take this global texture.
    run("texture = kt.Sprite:create('red.png'):getTexture()");
    const struct
    {
        const char* creation;
        // The capacity read from the native atlas right after creation, with no sprite added yet.
        ssize_t capacity;
    } cases[] = {
        {"kt.SpriteBatchNode:create('red.png')", 29},
        {"kt.SpriteBatchNode:create('red.png', 50)", 50},
        {"kt.SpriteBatchNode:createWithTexture(texture)", 29},
        {"kt.SpriteBatchNode:createWithTexture(texture, 7)", 7},
    };
    for (const auto& c : cases)
    {
        run(std::string("batch = ") + c.creation);
        // The native pointer is fetched again in each round, because the global batch is replaced
        // by a new one.
        auto* batch = native<SpriteBatchNode>("batch");
        // A creation that gave nil ends the test here, before the pointer is used.
        ASSERT_NE(batch, nullptr) << c.creation;
        EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), c.capacity) << c.creation;
    }
}

} // namespace
} // namespace kite
