/*
 * Drives the director's texture cache from Lua and checks what its calls give back, when the
 * function of an asynchronous load runs and what the bindings keep alive. The fixture writes the
 * pictures and leaves the cache in the Lua global `cache`, so tests send script text and read the
 * outcome through eval, notes and the expect helpers. Answers from the loading thread reach
 * scripts while frames are stepped, so a test steps frames before it looks for them. Reading
 * notes() also empties them, which later checks for an empty string rely on.
 */
#include "kite/render/TextureCache.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// The Director's texture cache from scripts, over a folder of small pictures.
class TextureCacheBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        // p0.png to p19.png give the asynchronous tests names that the cache has not loaded yet;
        // the twenty-load test uses them all.
        for (int i = 0; i < 20; ++i)
            pictures.writeSolidPng("p" + std::to_string(i) + ".png", 2, 2, test::kOpaqueRed);
        pictures.writeSolidPng("red.png", 4, 2, test::kOpaqueRed);
        run("cache = kt.Director:getInstance():getTextureCache() "
            "kt.Director:getInstance():runWithScene(kt.Scene:create())");
        stepFrames(1);
    }

    // Steps frames until the script's notes number `count`: the loads' answers come from the
    // cache's loading thread.
    void stepUntilNotes(int count)
    {
        // The test is "at least", so a surplus note ends the wait too; a caller that needs the
        // exact number must check it afterwards.
        EXPECT_TRUE(
            test::stepFramesUntil([&] { return std::stoi(eval("return #notes")) >= count; }));
    }

    test::PictureFolder pictures;
};

TEST_F(TextureCacheBindingTest, TheCacheLoadsAndDescribesTextures)
{
    // Capturing starts before the calls, so an error logged while addImage fails on none.png would
    // be seen below.
    test::LogCapture log;
    expectResults({
        {"return tolua.type(cache)", "kt.TextureCache"},
        {"return tolua.type(cache:addImage('red.png'))", "kt.Texture2D"},
        {"return cache:addImage('red.png') == cache:getTextureForKey('red.png')", "true"},
        {"return cache:addImage('none.png')", "nil"},
        {"return cache:getDescription():match('^<TextureCache | Number of textures = %d+>$') ~= "
         "nil",
         "true"},
        {"cache:removeTextureForKey('red.png') return cache:getTextureForKey('red.png')", "nil"},
    });
    EXPECT_FALSE(log.contains("[LUA ERROR]")) << log.text();
    expectErrors({
        {"cache:addImageAsync('red.png')",
         "kt.TextureCache:addImageAsync function of TextureCache has wrong number of arguments: 1, "
         "was expecting 2\n"},
    });
    // The generated bindings of these classes name the calling line first; the calls above do not.
    expectErrorsWithPosition({
        {"cache:addImage({})",
         "kt.TextureCache:addImage has wrong number of arguments: 1, was expecting 1 \n"},
        {"cache:addImage(kt.Image:new())",
         "kt.TextureCache:addImage has wrong number of arguments: 1, was expecting 1 \n"},
    });
}

TEST_F(TextureCacheBindingTest, AsynchronousLoadsCallTheirFunctionOnce)
{
    // red.png is already in the cache, so the function runs inside addImageAsync and its note
    // comes before 'returned'.
    run("cache:addImage('red.png') "
        "cache:addImageAsync('red.png', function(t) note('cached', tolua.type(t)) end) "
        "note('returned')");
    EXPECT_EQ(notes(), "cached kt.Texture2D\nreturned");
    run("cache:addImageAsync('p0.png', function(t) note('new', t:getPixelsWide()) end) "
        "cache:addImageAsync('missing.png', function(t) note('missing', t) end)");
    EXPECT_EQ(notes(), "");
    stepUntilNotes(2);
    // Kept in a string because a second notes() would find the list empty.
    const std::string arrived = notes();
    // The two answers may come in either order, so each is searched for on its own. The 2 is the
    // pixel width of p0.png, and a missing file still calls its function, with nil.
    EXPECT_NE(arrived.find("new 2"), std::string::npos) << arrived;
    EXPECT_NE(arrived.find("missing nil"), std::string::npos) << arrived;
    // Further frames would bring out a second call of either function.
    stepFrames(3);
    EXPECT_EQ(notes(), "");
}

TEST_F(TextureCacheBindingTest, AnUnboundLoadLeavesNoFunctionBehind)
{
    // The table holds its values weakly and `f` ends with its block, so after this chunk only the
    // pending load can keep the function alive.
    run(R"(
        watched = setmetatable({}, {__mode = 'v'})
        do
            local f = function() note('called') end
            watched[1] = f
            cache:addImageAsync('p1.png', f)
        end
    )");
    // Unbinding reaches a load whose answer waits for the main thread.
    ASSERT_TRUE(director->getTextureCache()->waitForAnswers(1));
    run("cache:unbindImageAsync('p1.png')");
    stepFrames(5);
    // The weak entry is cleared only when nothing refers to the function any more, so the nil
    // below shows that unbinding let go of it.
    run("collectgarbage('collect') collectgarbage('collect')");
    EXPECT_EQ(eval("return watched[1]"), "nil");
    EXPECT_EQ(notes(), "");

    // A cache of the script's own, dropped with a load pending, calls nothing.
    run("local own = kt.TextureCache:new() own:addImageAsync('p2.png', function() note('own') "
        "end)");
    stepFrames(5);
    EXPECT_EQ(notes(), "");
}

TEST_F(TextureCacheBindingTest, LoadsSurviveTheFileUtilitiesBeingDestroyedMeanwhile)
{
    // The file utilities are destroyed after the loads 0, 5, 10 and 15 are queued, four times in
    // all, while loads may still be pending.
    run(R"(
        for i = 0, 19 do
            cache:addImageAsync('p' .. i .. '.png', function(t) note(t ~= nil) end)
            if i % 5 == 0 then kt.FileUtils:destroyInstance() end
        end
    )");
    stepUntilNotes(20);
    EXPECT_EQ(eval("return #notes"), "20");
}

TEST_F(TextureCacheBindingTest, BatchDescendantsComeBackInOrderWithoutAnExtraReference)
{
    // `before` is read after addChild, so it already counts the batch's own hold and the later
    // comparison shows only what getDescendants adds.
    run(R"(
        batch = kt.SpriteBatchNode:create('red.png')
        sprites = {}
        for i = 1, 3 do
            sprites[i] = kt.Sprite:createWithTexture(batch:getTexture())
            batch:addChild(sprites[i])
        end
        before = sprites[1]:getReferenceCount()
    )");
    expectResults({
        {"local d = batch:getDescendants() return #d .. tolua.type(d[1]) .. tostring(d[1] == "
         "sprites[1] and d[3] == sprites[3])",
         "3kt.Spritetrue"},
        {"batch:getDescendants() return sprites[1]:getReferenceCount() == before", "true"},
    });
    EXPECT_EQ(
        errorOf("batch:getDescendants(1)"),
        "kt.SpriteBatchNode:getDescendants has wrong number of arguments: 1, was expecting 0 \n");
}

} // namespace
} // namespace kite
