/*
 * Drives the Lua class ktexp.VideoPlayer from scripts and checks its argument errors, its
 * properties, the events its listener hears and the release of that listener. The fixture
 * registers the UI module and puts a scene in place, and the test bodies then work through strings
 * of Lua. What a listener hears goes through note() and comes back to C++ as one string from
 * notes(), which the expectations compare whole.
 */
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <string>

namespace kite {
namespace {

// The UI module, with the video player's class, in the real Lua engine, and a running scene on the
// shared 64 x 48 view. `weak` holds, weakly, what a test wants to see released.
class VideoPlayerBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        register_ui_module(L);
        // released() collects twice, since Lua frees an object with a finalizer only in a cycle
        // after the one that finalizes it. It is true for an empty table too, so a test has to put
        // its object in `weak` first or it proves nothing.
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            weak = setmetatable({}, {__mode = 'k'})
            function released()
                collectgarbage()
                collectgarbage()
                return next(weak) == nil
            end
        )");
        stepFrames(1);
    }

    void TearDown() override
    {
        ManualBindingTest::TearDown();
        // A movie's sound opened the sound engine's device: later tests start without it.
        KiteAudio::SimpleAudioEngine::end();
    }
};

TEST_F(VideoPlayerBindingTest, ScriptsCallThePlayerAndItsEdgeCases)
{
    run("player = ktexp.VideoPlayer:create()");
    const std::vector<ErrorCase> errors = {
        {"ktexp.VideoPlayer:create(1)",
         "ktexp.VideoPlayer:create has wrong number of arguments: 1, was expecting 0\n "},
        {"player:setFullScreenEnabled(1)",
         "invalid arguments in function "
         "'lua_kite_experimental_video_VideoPlayer_setFullScreenEnabled'"},
        {"player:addEventListener(function() end, function() end)",
         "ktexp.VideoPlayer:addEventListener has wrong number of arguments: 2, was expecting 1\n "},
    };
    for (const ErrorCase& c : errors)
        EXPECT_NE(errorOf(c.statements).find(c.message), std::string::npos)
            << c.statements << ": " << errorOf(c.statements);

    EXPECT_EQ(eval("return tolua.type(player)"), "ktexp.VideoPlayer");
    EXPECT_EQ(eval("return rawequal(ktexp.VideoPlayer:create(), player)"), "false");
    // The brackets make an empty result visible: nil ends up as an empty name, and the number 12
    // as the text 12.
    EXPECT_EQ(eval("player:setFileName(nil) return '[' .. player:getFileName() .. ']'"), "[]");
    EXPECT_EQ(eval("player:setFileName(12) return player:getFileName()"), "12");
    EXPECT_EQ(eval("player:setURL('http://127.0.0.1:1/x.webm') return player:getURL()"),
              "http://127.0.0.1:1/x.webm");
    EXPECT_EQ(eval("return rawequal(player:play(), player)"), "true");
    EXPECT_EQ(
        eval("player:setKeepAspectRatioEnabled(true) return player:isKeepAspectRatioEnabled()"),
        "true");
    EXPECT_EQ(eval("player:setFullScreenEnabled(true) return player:isFullScreenEnabled()"),
              "true");
    // The play() above has not made the player count as playing; isPlaying() turns true once event
    // 0 is handed to onPlayEvent() below. The listener runs inside that call, as its note is there
    // with no frame stepped.
    EXPECT_EQ(eval("return player:isPlaying()"), "false");

    run("player:addEventListener(function(sender, event) note(tolua.type(sender), event, "
        "rawequal(sender, player)) end)");
    run("player:onPlayEvent(0)");
    EXPECT_EQ(eval("return player:isPlaying()"), "true");
    EXPECT_EQ(notes(), "ktexp.VideoPlayer 0 true");

    // 16 generated methods and the hand-written listener.
    EXPECT_EQ(eval("local n = 0 for k, v in pairs(ktexp.VideoPlayer) do "
                   "  if type(v) == 'function' and k:sub(1, 1) ~= '.' and k:sub(1, 2) ~= '__' then "
                   "n = n + 1 end "
                   "end return n"),
              "17");
    // Inherited methods are reached through the player but do not sit in the class's own table, so
    // the pairs() loop above does not count them.
    EXPECT_EQ(eval("return type(player.setVisible) == 'function' and type(player.setTouchEnabled) "
                   "== 'function'"),
              "true");
    EXPECT_EQ(eval("return type(ktexp.TMXTiledMap)"), "table");
}

TEST_F(VideoPlayerBindingTest, PlaybackReachesTheListenerAsItStarts)
{
    // The file's name follows KITE_VIDEO_FIXTURES directly, so that path has to end in a
    // separator.
    run(std::string("player = ktexp.VideoPlayer:create() "
                    "player:setContentSize({width = 64, height = 48}) player:setPosition(32, 24) "
                    "scene:addChild(player) "
                    "player:addEventListener(function(_, event) note(event) end) "
                    "player:setFileName('")
        + KITE_VIDEO_FIXTURES + "a.webm') player:play()");
    stepFrames(2);
    EXPECT_EQ(notes(), "0");
}

TEST_F(VideoPlayerBindingTest, TheListenerGoesWithThePlayer)
{
    // Once the chunk ends, `held` is reachable only through the listener, so it leaves `weak` only
    // if the removed player has let its listener go.
    run(R"(
        local player = ktexp.VideoPlayer:create()
        scene:addChild(player)
        local held = {}
        weak[held] = true
        player:addEventListener(function() return held end)
        player:removeFromParent()
    )");
    stepFrames(2);
    EXPECT_EQ(eval("return released()"), "true");
}

} // namespace
} // namespace kite
