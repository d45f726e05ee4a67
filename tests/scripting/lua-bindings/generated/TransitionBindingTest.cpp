// The generated script classes of the scene transitions, driven from Lua in the real engine.
#include "kite/actions/TransitionSceneOriented.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

namespace kite {
namespace {

// Gives each test two scenes that fill the same 64 by 48 area in different colours, so one pixel
// tells which of them is on screen. A is running, which gives a transition something to leave, and
// B is retained because no running scene holds it until a transition leads to it.
class TransitionBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        // A running blue scene A, and a red scene B kept for the transitions to lead to.
        run(R"(
            director = kt.Director:getInstance()
            local function coloured(r, g, b)
                local scene = kt.Scene:create()
                local sprite = kt.Sprite:create()
                sprite:setTextureRect({x = 0, y = 0, width = 64, height = 48})
                sprite:setAnchorPoint({x = 0, y = 0})
                sprite:setColor({r = r, g = g, b = b})
                scene:addChild(sprite)
                return scene
            end
            A = coloured(0, 0, 255)
            director:runWithScene(A)
            B = coloured(255, 0, 0)
            B:retain()
        )");
        // Lets A become the running scene before a test creates a transition or asks for the
        // running scene.
        stepFrames(1);
    }

    void TearDown() override
    {
        // Matches the retain in SetUp and needs the Lua state, so it comes before the base
        // TearDown.
        run("B:release()");
        ManualBindingTest::TearDown();
    }

    // The engine transition a script made and kept in a global.
    TransitionSceneOriented* orientedGlobal(const char* name)
    {
        // The global is pushed, read at the top of the stack and popped, so the stack is unchanged
        // for the caller. Converting to the oriented base type lets one helper serve the flips and
        // the zoom flips alike. The caller does not own the pointer; it stays valid through the
        // retain made in the script.
        lua_getglobal(L, name);
        TransitionSceneOriented* transition = nullptr;
        EXPECT_TRUE(luaval_to_object(L, lua_gettop(L), "kt.TransitionSceneOriented", &transition));
        lua_pop(L, 1);
        return transition;
    }
};

// A count that looks right in a message means the types did not fit: 'x' is no orientation, so
// three arguments are reported where three were expected. TransitionFade.create is called with a
// dot, so the 1 takes the place of the class and only B is counted.
TEST_F(TransitionBindingTest, ErrorTexts)
{
    // Each error names the calling line first.
    expectErrorsWithPosition({
        {"kt.TransitionFlipX:create(1, B, 'x')",
         "kt.TransitionFlipX:create has wrong number of arguments: 3, was expecting 3"},
        {"kt.TransitionFade.create(1, B)",
         "kt.TransitionFade:create has wrong number of arguments: 1, was expecting 3"},
        {"kt.TransitionPageTurn:create(1, B)",
         "kt.TransitionPageTurn:create has wrong number of arguments: 2, was expecting 3\n "},
        {"kt.TransitionScene:create(1)",
         "kt.TransitionScene:create has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.TransitionCrossFade:create('x', B)",
         "invalid arguments in function 'lua_kite_TransitionCrossFade_create'"},
        {"kt.TransitionScene:create(1, B):finish(1)",
         "kt.TransitionScene:finish has wrong number of arguments: 1, was expecting 0 \n"},
        {"kt.TransitionFadeTR:create(1, B):actionWithSize()",
         "kt.TransitionFadeTR:actionWithSize has wrong number of arguments: 0, was expecting 1 \n"},
        {"kt.TransitionPageTurn:create(1, B, true):initWithDuration(1, B)",
         "kt.TransitionPageTurn:initWithDuration has wrong number of arguments: 2, was expecting 3 "
         "\n"},
    });
}

TEST_F(TransitionBindingTest, TwoArgumentFlipsTakeTheirDefaultOrientation)
{
    // The retains keep the transitions alive between this script and the lookups from C++; the
    // releases at the end of the test match them.
    run("flipX = kt.TransitionFlipX:create(1, B) flipX:retain() "
        "flipY = kt.TransitionFlipY:create(1, B) flipY:retain() "
        "zoomY = kt.TransitionZoomFlipY:create(1, B, 1) zoomY:retain()");
    using Orientation = TransitionSceneOriented::Orientation;
    EXPECT_EQ(orientedGlobal("flipX")->getOrientation(), Orientation::RIGHT_OVER);
    EXPECT_EQ(orientedGlobal("flipY")->getOrientation(), Orientation::UP_OVER);
    // The explicit 1 gives DOWN_OVER, while the vertical flip made without an argument has
    // UP_OVER, so a dropped argument would show here.
    EXPECT_EQ(orientedGlobal("zoomY")->getOrientation(), Orientation::DOWN_OVER);
    run("flipX:release() flipY:release() zoomY:release()");
}

TEST_F(TransitionBindingTest, MethodsAnswerThroughTheMostDerivedClass)
{
    // Methods without a result of their own return the transition, which the first case uses to
    // compare hideOutShowIn and finish with `t`. The slide's action needs a target before
    // update(1) takes it to its end; -63.5 is half a unit short of the scenes' 64 width.
    // initWithDuration reports failure as false when the scene is nil, where create gives nil.
    expectResults({
        {"local t = kt.TransitionFade:create(1, B) "
         "return tostring(t:hideOutShowIn() == t and t:finish() == t)",
         "true"},
        {"return tolua.type(kt.TransitionFade:create(1, B, {r = 0, g = 255, b = 0}))",
         "kt.TransitionFade"},
        // The subclass's own motion: B slides in from the right, so everything moves left.
        {"local a = kt.TransitionSlideInR:create(1, B):action() "
         "local n = kt.Node:create() a:startWithTarget(n) a:update(1) "
         "return tolua.type(a) .. ' ' .. n:getPositionX()",
         "kt.MoveBy -63.5"},
        {"return tolua.type(kt.TransitionSplitCols:create(1, B):easeActionWithAction("
         "kt.DelayTime:create(1)))",
         "kt.EaseInOut"},
        {"return tolua.type(kt.TransitionFadeBL:create(1, B):actionWithSize("
         "{width = 4, height = 3}))",
         "kt.FadeOutBLTiles"},
        {"return tolua.type(kt.TransitionPageTurn:create(1, B, true):actionWithSize("
         "{width = 4, height = 3}))",
         "kt.ActionInterval"},
        // A null action: the eases give nil, the unchanged forms give back what they got.
        {"return kt.TransitionMoveInL:create(1, B):easeActionWithAction(nil)", "nil"},
        {"return kt.TransitionTurnOffTiles:create(1, B):easeActionWithAction(nil)", "nil"},
        {"return kt.TransitionPageTurn:create(1, B, false):initWithDuration(0.5, B, true)", "true"},
        {"return kt.TransitionPageTurn:create(1, B, false):initWithDuration(0.5, nil, true)",
         "false"},
    });
}

TEST_F(TransitionBindingTest, AMissingOrRunningSceneMakesNoTransition)
{
    // A refused scene gives nil instead of a Lua error, both for a missing scene and for the one
    // already running.
    expectResults({
        {"return kt.TransitionFade:create(1, nil)", "nil"},
        {"return kt.TransitionFade:create(1, director:getRunningScene())", "nil"},
        {"return kt.TransitionFlipX:create(1, nil, 0)", "nil"},
        {"return kt.TransitionPageTurn:create(1, nil, true)", "nil"},
        {"return kt.TransitionProgressInOut:create(1, nil)", "nil"},
    });
    // Stepping on after the refusals shows that none of them disturbed A.
    stepFrames(2);
    EXPECT_EQ(eval("return director:getRunningScene() == A"), "true") << "the game goes on";
}

TEST_F(TransitionBindingTest, AFadeThroughWhiteRunsAsTheRunningScene)
{
    run("director:replaceScene(kt.TransitionFade:create(1, B, {r = 255, g = 255, b = 255}))");
    stepFrames(2);
    EXPECT_EQ(eval("return tolua.type(director:getRunningScene())"), "kt.TransitionFade");
    // With the two frames above this makes 31, which the check below takes as the middle of the
    // one-second fade.
    stepFrames(29);
    // Half way the screen is white, within the step the fade makes in a frame.
    const std::uint32_t halfWay = test::readPixelRGBA(32, 24);
    // The pixel is packed with red in the top byte and alpha in the lowest, so the shifts 8, 16
    // and 24 read blue, green and red and leave alpha out. At least 0xF0, 240 of 255, allows for a
    // shade just off white.
    for (int shift : {8, 16, 24})
        EXPECT_GE((halfWay >> shift) & 0xFF, 0xF0u) << std::hex << halfWay;
    // 71 frames in all, enough for the fade to finish and hand over to B.
    stepFrames(40);
    EXPECT_EQ(eval("return director:getRunningScene() == B"), "true");
    // The shift drops alpha, and 0xFF0000 is the pure red of B, read at the centre of the 64 by 48
    // area.
    EXPECT_EQ(test::readPixelRGBA(32, 24) >> 8, 0xFF0000u);
}

} // namespace
} // namespace kite
