/*
 * Tests the Spine skeleton classes as scripts see them, using a small figure written to disk for
 * each test. Scripts create skeletons, register handlers and play animations, while handlers leave
 * notes that the C++ side reads back and compares in order. Where notes are not enough, the tests
 * look up handler ids and the engine object directly, to see that functions are released and
 * tracks are empty. Animation time moves only when a test steps frames or calls update, so the
 * expected events follow from the times in kAnimations.
 */
#include "kite/editor-support/spine/SkeletonAnimation.h"
#include "kite/editor-support/spine/runtime/spAnimationState.h"
#include "kite/scripting/lua-bindings/manual/LuaSkeletonAnimation.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/register_spine_module.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/SpineFixtureWriter.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using test::SpineFigure;
using test::SpineFixtureWriter;
using test::SpinePage;

// "walk" (1 s) turns the root and fires "hit" (int 4, float 2.5, no text) at 0.25 s; "jump" lasts
// 0.5 s.
constexpr const char* kAnimations = R"({
  "walk":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":90}]}},
          "events":[{"time":0.25,"name":"hit","int":4,"float":2.5}]},
  "jump":{"bones":{"root":{"rotate":[{"time":0,"angle":30},{"time":0.5,"angle":30}]}}}})";

// The spine module on the player's Lua engine, "hero.json" and "hero.atlas" in the resource
// folder, and a running scene, the script global `scene`, in the 64 x 48 view.
class SpineScriptTest : public test::ManualBindingTest
{
protected:
    // Order matters here: the view and the spine module must be in place before the script runs
    // the scene, and the figure's files must be written before newSkeleton loads them. The final
    // frame lets the Director take up the scene before a test starts.
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        register_spine_module(L);
        SpineFigure figure;
        figure.bones = {{"root"}};
        figure.slots = {{"body", "root", "body"}};
        figure.skins = {{"default", {{"body", "body", "region", "red", 0, 0, 0, 8, 8}}}};
        figure.events = {{"hit"}};
        figure.animations = kAnimations;
        SpinePage page{"hero.png", 16, 16, {{"red", 0, 0, 8, 8, 0xFF0000FFu}}};
        SpineFixtureWriter::write(
            static_cast<FileUtilsLinux*>(FileUtils::getInstance())->getResourceRootPath(), "hero",
            figure, {page});
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            function describe(e)
                local text = e.type .. ' ' .. e.trackIndex .. ' ' .. e.animation .. ' ' .. e.loopCount
                local d = e.eventData
                if d then
                    text = text .. ' ' .. d.name .. ' ' .. d.intValue .. ' ' .. d.floatValue
                           .. ' [' .. d.stringValue .. ']'
                end
                return text
            end
            -- A fresh skeleton in the scene, as the global `skel`.
            function newSkeleton()
                skel = sp.SkeletonAnimation:create('hero.json', 'hero.atlas')
                scene:addChild(skel)
                return skel
            end
        )");
        stepFrames(1);
    }

    // The engine object of the script global `skel`.
    spine::SkeletonAnimation* skeleton()
    {
        // The global is pushed, read and popped, so the Lua stack ends as it began. The returned
        // pointer is borrowed: it does not keep the skeleton alive once the script and the scene
        // let go.
        lua_getglobal(L, "skel");
        auto* object = static_cast<spine::SkeletonAnimation*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return object;
    }

    // The type is the script's kind number plus 64: kind 0 is looked up as 64 and kind 3 as 67. A
    // result of 0 means that no handler is registered.
    int handlerOf(void* object, int type)
    {
        return ScriptHandlerMgr::getInstance()->getObjectHandler(
            object, static_cast<ScriptHandlerMgr::HandlerType>(type));
    }

    // Tells whether a handler id still leads to a Lua function, by trying to push it. The stack is
    // cleaned afterwards because a successful push leaves the function there.
    bool isLive(int handlerId)
    {
        LuaStack* stack = engine->getLuaStack();
        const bool live = stack->pushFunctionByHandler(handlerId);
        stack->clean();
        return live;
    }

    // The notes that start with the prefix, one per line.
    std::string notesStartingWith(const std::string& prefix)
    {
        // The prefix is pasted into a quoted Lua string, so it must hold no quote or backslash.
        // For "start" the test becomes n:sub(1, 5) == 'start'. The notes table is emptied as well,
        // so notes that do not match are dropped and the next check sees only later ones.
        return eval("local kept = {} for _, n in ipairs(notes) do if n:sub(1, "
                    + std::to_string(prefix.size()) + ") == '" + prefix
                    + "' then kept[#kept + 1] = n end end notes = {} "
                    + "return table.concat(kept, '\\n')");
    }

    test::PictureFolder pictures;
};

TEST_F(SpineScriptTest, CreatorsBuildSkeletonsAndRefuseBadCalls)
{
    run("newSkeleton()");
    EXPECT_EQ(eval("return tolua.type(skel)"), "sp.SkeletonAnimation");
    // Dereferencing makes typeid report the dynamic type, so this shows which class the script's
    // create really builds, while the script sees the name sp.SkeletonAnimation.
    EXPECT_EQ(typeid(*skeleton()), typeid(LuaSkeletonAnimation));
    EXPECT_EQ(eval("return skel:getTimeScale()"), "1");
    // The third argument is a scale, 1 when left out, so the wider box divided by the plain one
    // gives 2.
    EXPECT_EQ(eval("local big = sp.SkeletonAnimation:create('hero.json', 'hero.atlas', 2) "
                   "local small = sp.SkeletonAnimation:create('hero.json', 'hero.atlas') "
                   "return big:getBoundingBox().width / small:getBoundingBox().width"),
              "2");
    EXPECT_EQ(eval("local r = sp.SkeletonRenderer:createWithFile('hero.json', 'hero.atlas') "
                   "return tolua.type(r) .. ' ' .. r:getBoundingBox().width"),
              "sp.SkeletonRenderer 8");
    // A missing skeleton or atlas file gives nil rather than a Lua error, so scripts have to check
    // the result.
    EXPECT_EQ(eval("return sp.SkeletonAnimation:create('none.json', 'hero.atlas')"), "nil");
    EXPECT_EQ(eval("return sp.SkeletonRenderer:createWithFile('hero.json', 'none.atlas')"), "nil");
    EXPECT_EQ(eval("return skel:setSkin('none')"), "false");
    EXPECT_EQ(eval("return skel:getSkeleton()"), "nil");
    EXPECT_EQ(luaTypeByClassName["SkeletonAnimation"], "sp.SkeletonAnimation");

    expectShownErrors({
        {"sp.SkeletonAnimation:create('hero.json')",
         "'createWithFile' function of SkeletonAnimation has wrong number of arguments: 1, was "
         "expecting 2\\n"},
        {"sp.SkeletonRenderer:createWithFile('hero.json', {})",
         "sp.SkeletonRenderer:createWithFile has wrong number of arguments: 2, was expecting 2"},
        {"skel:setAnimation(0, 'walk')",
         "setAnimation has wrong number of arguments: 2, was expecting 3 \\n"},
        {"skel:addAnimation(0, 'walk')",
         "addAnimation has wrong number of arguments: 2, was expecting 3 \\n"},
        {"skel:setTrackEndListener(function() end)",
         "sp.SkeletonAnimation:setTrackEndListener has wrong number of arguments: 1, was expecting "
         "2 \\n"},
        {"skel:setTrackEndListener(1, function() end)",
         "invalid arguments in function 'lua_kite_spine_SkeletonAnimation_setTrackEndListener'"},
        {"skel:clearTrack('x')",
         "invalid arguments in function 'lua_kite_spine_SkeletonAnimation_clearTrack'"},
        {"skel:registerSpineEventHandler('x', 3)",
         "error in function 'registerSpineEventHandler'.\\n     argument #2 is 'string'; "
         "'[not function]' expected.\\n"},
    });
}

TEST_F(SpineScriptTest, EveryMethodNameIsTheClassesOwn)
{
    const auto names = [&](const std::string& table) {
        return eval("return methodNamesOf(" + table + ")");
    };
    // The names form one sorted string, so adding, renaming or dropping a bound method fails here
    // until the list is changed to match.
    EXPECT_EQ(
        names("sp.SkeletonRenderer"),
        "createWithFile getBlendFunc getDebugBonesEnabled getDebugSlotsEnabled getSkeleton "
        "getTimeScale isOpacityModifyRGB setBlendFunc setBonesToSetupPose setDebugBonesEnabled "
        "setDebugSlotsEnabled setOpacityModifyRGB setSkin setSlotsToSetupPose setTimeScale "
        "setToSetupPose");
    EXPECT_EQ(names("sp.SkeletonAnimation"),
              "addAnimation clearTrack clearTracks create registerSpineEventHandler setAnimation "
              "setBlendFunc setCompleteListener setEndListener setEventListener setMix "
              "setStartListener setTrackCompleteListener setTrackEndListener setTrackEventListener "
              "setTrackStartListener unregisterSpineEventHandler");
}

TEST_F(SpineScriptTest, HandlersReceiveEveryEventAsATable)
{
    // All four kinds are registered before setAnimation, because starting the animation is itself
    // an event and would otherwise be missed.
    run(R"(
        newSkeleton()
        for kind = 0, 3 do
            skel:registerSpineEventHandler(function(e) note(describe(e)) end, kind)
        end
        chained = skel:setAnimation(0, 'walk', true)
    )");
    EXPECT_EQ(eval("return rawequal(chained, skel)"), "true");
    // 2.5 s of frames: three passes begun, two complete.
    stepFrames(150, 1.0 / 60);
    // The passes begin at 0, 1 and 2 s, so "hit" falls at 0.25, 1.25 and 2.25 s and the
    // completions at 1 and 2 s. Looping does not start the animation anew, hence the single start
    // note. The last number of a complete note counts the finished passes.
    EXPECT_EQ(notes(), "start 0 walk 0\n"
                       "event 0 walk 0 hit 4 2.5 []\n"
                       "complete 0 walk 1\n"
                       "event 0 walk 0 hit 4 2.5 []\n"
                       "complete 0 walk 2\n"
                       "event 0 walk 0 hit 4 2.5 []");

    // Three arguments queue with no delay: "jump" follows the non-looping "walk" at its end.
    run("skel:setAnimation(0, 'walk', false) assert(rawequal(skel:addAnimation(0, 'jump', false), "
        "skel))");
    // Twelve steps of 0.1 s make 1.2 s, enough to pass the 1 s end of "walk" and start "jump".
    run("for i = 1, 12 do skel:update(0.1) end");
    EXPECT_EQ(notesStartingWith("start"), "start 0 walk 0\nstart 0 jump 0");

    // The table names the track's current animation, and a cleared track has none.
    run("skel:clearTrack()");
    // Between the two spaces stands the empty animation name: track 0, no name, loop count 0.
    EXPECT_EQ(notesStartingWith("end"), "end 0  0");
    EXPECT_EQ(skeleton()->getState()->getCurrent(0), nullptr);
}

TEST_F(SpineScriptTest, RegisteringReplacesAndUnregisteringReleases)
{
    run(R"(
        newSkeleton()
        f = function(e) note('f', e.type) end
        g = function(e) note('g', e.type) end
        skel:registerSpineEventHandler(f, 3)
    )");
    spine::SkeletonAnimation* object = skeleton();
    // The id is taken before the replacement, since a later lookup would give the id of g.
    const int first = handlerOf(object, 67);
    run("skel:registerSpineEventHandler(g, 3) skel:setAnimation(0, 'walk', false)");
    EXPECT_FALSE(isLive(first));
    // One step of 0.5 s passes the "hit" at 0.25 s, and only g answers.
    run("skel:update(0.5)");
    EXPECT_EQ(notes(), "g event");

    // An unknown kind releases the start handler.
    run("skel:registerSpineEventHandler(function(e) note('start') end, 0)");
    const int start = handlerOf(object, 64);
    // Without a handler registered at this point, the zero expected after the call would prove
    // nothing.
    ASSERT_NE(start, 0);
    run("skel:unregisterSpineEventHandler(7)");
    EXPECT_EQ(handlerOf(object, 64), 0);
    EXPECT_FALSE(isLive(start));
    // No update follows, so only a start handler could leave a note here; g stays registered for
    // events but has nothing to answer.
    run("skel:setAnimation(0, 'walk', false)");
    EXPECT_EQ(notes(), "");

    // The generated setter empties the listener, whatever it is given.
    run("skel:registerSpineEventHandler(function(e) note('start') end, 0)");
    // The start handler registered just above falls silent too, and the function passed in is not
    // called, as the empty notes after the next setAnimation show.
    EXPECT_EQ(eval("return rawequal(skel:setStartListener(function() note('new') end), skel)"),
              "true");
    run("skel:setAnimation(0, 'jump', false)");
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(eval("local plain = sp.SkeletonAnimation:create('hero.json', 'hero.atlas') "
                   "return rawequal(plain:setEndListener(1), plain)"),
              "true");

    // Every handler goes with the skeleton.
    const int event = handlerOf(object, 67);
    ASSERT_NE(event, 0);
    // Three holders have to let go: the scene, the script global with its collected userdata, and
    // the autorelease pool cleared on the next line. Skip one and the skeleton may live on with
    // its handlers.
    run("scene:removeChild(skel) skel = nil collectgarbage()");
    PoolManager::getInstance()->getCurrentPool()->clear();
    // By now the skeleton is gone, so the old pointer serves just as the key of the lookup and
    // must not be dereferenced.
    for (int type = 64; type <= 67; ++type)
        EXPECT_EQ(handlerOf(object, type), 0) << type;
    EXPECT_FALSE(isLive(event));
}

TEST_F(SpineScriptTest, SetBlendFuncTakesTwoNumbersOrTheTable)
{
    run("newSkeleton()");
    // The two-number form returns nothing at all, while the table form below returns the skeleton
    // for chaining.
    EXPECT_EQ(eval("return select('#', skel:setBlendFunc(770, 771))"), "0");
    EXPECT_EQ(eval("local b = skel:getBlendFunc() return b.src .. ' ' .. b.dst"), "770 771");
    EXPECT_EQ(eval("return rawequal(skel:setBlendFunc({src = 1, dst = 0}), skel)"), "true");
    EXPECT_EQ(eval("local b = skel:getBlendFunc() return b.src .. ' ' .. b.dst"), "1 0");
}

// Handlers run inside the skeleton's own update and animation calls; what they do to the
// skeleton, its removal with the last reference included, waits for the step to finish.
TEST_F(SpineScriptTest, HandlersMayChangeOrDropTheirOwnSkeleton)
{
    // One case: when an event whose type equals onEvent arrives, the handler runs the Lua
    // statements, which may use the global skel.
    struct Reaction
    {
        const char* onEvent;
        const char* statements;
    };
    // The first case feeds itself: the looping "walk" it puts on track 1 fires "hit" again, which
    // restarts both tracks. The last two cases drop the scene's and the script's references from
    // inside the handler.
    const std::vector<Reaction> reactions = {
        {"event", "skel:setAnimation(0, 'jump', false) skel:setAnimation(1, 'walk', true)"},
        {"complete", "skel:clearTracks()"},
        {"end", "skel:addAnimation(0, 'jump', false, 0)"},
        {"event", "skel:removeFromParent() skel = nil"},
        {"start", "skel:removeFromParent() skel = nil"},
    };
    // The scene's own camera.
    const std::string sceneChildren = eval("return #scene:getChildren()");
    // Each case gets its own skeleton and has to leave the scene with as many children as before.
    for (const Reaction& reaction : reactions)
    {
        // For the second case this builds: if e.type == 'complete' then skel:clearTracks() end.
        // The note comes first, so the event is on record whatever the statements do to the
        // skeleton.
        run(std::string("newSkeleton() reaction = function(e) note(e.type) if e.type == '")
            + reaction.onEvent + "' then " + reaction.statements + " end end");
        // Calling setAnimation must come last, because the "start" case sets skel to nil during
        // that call.
        run("for kind = 0, 3 do skel:registerSpineEventHandler(reaction, kind) end "
            "skel:setAnimation(0, 'walk', false)");
        // Ninety frames make 1.5 s, past the "hit" at 0.25 s and the end of "walk" at 1 s.
        stepFrames(90, 1.0 / 60);
        // The guard is needed because two of the cases have already set skel to nil.
        run("if skel then skel:clearTracks() skel:removeFromParent() skel = nil end "
            "collectgarbage()");
        PoolManager::getInstance()->getCurrentPool()->clear();
        // This shows that the reaction was really triggered; a case whose event never came would
        // otherwise pass unnoticed.
        EXPECT_NE(notes().find(reaction.onEvent), std::string::npos) << reaction.statements;
        EXPECT_EQ(eval("return #scene:getChildren()"), sceneChildren) << reaction.statements;
    }
}

} // namespace
} // namespace kite
