/*
 * Lua chunks play a short tone through the id-based audio engine, and the checks compare what the
 * scripts get back. The engine is static and outlives a test, so the fixture ends it and restores
 * its instance limit before and after each one. A sound ends on the engine's own thread, but its
 * Lua finish handler is reached through the Director's scheduler, which `framesUntil` has to tick.
 * `heldHandlers` counts the Lua functions kept for such handlers, so that tests can compare the
 * number before and after a sound's life.
 */
#include "kite/audio/AudioEngine.h"
#include "kite/events/Scheduler.h"
#include "kite/scripting/lua-bindings/manual/register_audioengine_module.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/Waiting.h"

#include <chrono>
#include <string>

namespace kite {
namespace {

using experimental::AudioEngine;

// The id-based audio module on the real Lua engine, with OpenAL Soft's null output (set by
// ctest). Scripts find a 0.1 s WAV tone in the global `tone`.
class AudioEngineBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        AudioEngine::end();
        // One test lowers the limit to 1, which would otherwise carry over to the tests after it.
        AudioEngine::setMaxAudioInstance(AudioEngine::kMaxInstancesLimit);
        register_audioengine_module(L);
        tone = test::writeSound("binding-id-tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                                test::sineFrames(0.1, 44100, 1));
        // The path is pasted into a Lua literal in single quotes, so it must contain no quote or
        // backslash.
        run("tone = '" + tone + "'");
    }

    void TearDown() override
    {
        // Ending the engine releases the Lua handlers still set, so it comes before the base class
        // takes down its part.
        AudioEngine::end();
        AudioEngine::setMaxAudioInstance(AudioEngine::kMaxInstancesLimit);
        ManualBindingTest::TearDown();
    }

    // Ticks the Director's scheduler with the real time passed until the chunk returns true: the
    // sound plays in real time, and its end comes from the audio engine's thread.
    bool framesUntil(const std::string& condition)
    {
        auto last = std::chrono::steady_clock::now();
        // The condition is a Lua expression without `return`, and it must yield the boolean true:
        // a number or a string would not compare equal to "true".
        return test::waitUntil([&] { return eval("return " + condition) == "true"; },
                               [&] {
                                   const auto now = std::chrono::steady_clock::now();
                                   // The scheduler gets the seconds since the previous tick, and
                                   // `last` then moves on, so that no stretch of time is counted
                                   // twice.
                                   director->getScheduler()->update(
                                       std::chrono::duration<float>(now - last).count());
                                   last = now;
                               });
    }

    // Lua functions the handler registry holds.
    int heldHandlers()
    {
        // The registry table is counted with `pairs` because its keys are reference ids, which may
        // have gaps. If it does not exist yet, the count is 0. Callers compare against an earlier
        // count, since other handlers may be held too.
        return std::stoi(eval(R"(
            local count = 0
            for _ in pairs(debug.getregistry().toluafix_refid_function_mapping or {}) do count = count + 1 end
            return count)"));
    }

    std::string tone;
};

TEST_F(AudioEngineBindingTest, TheStaticMethodsAnswerAsTheEngineDoes)
{
    // The rows run in order on one engine. The limit accepts 1 to 32, and the refused 0 and 33
    // leave it at 32 until the row that sets 1. `end` is a Lua keyword, so it is fetched by string
    // and given its table by hand.
    expectResults({
        {"return ktexp.AudioEngine:play2d('missing.wav')", "-1"},
        {"return ktexp.AudioEngine:setMaxAudioInstance(0)", "false"},
        {"return ktexp.AudioEngine:setMaxAudioInstance(33)", "false"},
        {"return ktexp.AudioEngine:getMaxAudioInstance()", "32"},
        {"return ktexp.AudioEngine:setMaxAudioInstance(1)", "true"},
        {"return ktexp.AudioEngine:getMaxAudioInstance()", "1"},
        {"return ktexp.AudioEngine:getState(12345)", "-1"},
        {"return ktexp.AudioEngine:getProfile(7)", "nil"},
        {"return rawequal(ktexp.AudioEngine['end'](ktexp.AudioEngine), ktexp.AudioEngine)", "true"},
        {"return ktexp.AudioEngine:lazyInit()", "true"},
        {"return rawequal(ktexp.AudioEngine:stopAll(), ktexp.AudioEngine)", "true"},
    });
}

TEST_F(AudioEngineBindingTest, WrongCountsRaiseTheStaticForms)
{
    // The table before the colon is not counted as an argument. A call with a dot and no arguments
    // lacks even that, hence -1. `play2d` takes up to four arguments, although its text names 1.
    expectErrorsAfterPosition({
        {"ktexp.AudioEngine:play2d(tone, false, 1, nil, 5)",
         "ktexp.AudioEngine:play2d has wrong number of arguments: 5, was expecting 1\n "},
        {"ktexp.AudioEngine:play2d()",
         "ktexp.AudioEngine:play2d has wrong number of arguments: 0, was expecting 1\n "},
        {"ktexp.AudioEngine.play2d()",
         "ktexp.AudioEngine:play2d has wrong number of arguments: -1, was expecting 1\n "},
        {"ktexp.AudioEngine:getProfile('x', 1)",
         "ktexp.AudioEngine:getProfile has wrong number of arguments: 2, was expecting 1"},
        {"ktexp.AudioEngine:setFinishCallback(1, function() end, 3)",
         "ktexp.AudioEngine:setFinishCallback has wrong number of arguments: 3, was expecting "
         "2\n "},
        {"ktexp.AudioProfile:new(1)",
         "ktexp.AudioProfile:AudioProfile has wrong number of arguments: 1, was expecting 0 \n"},
    });
}

TEST_F(AudioEngineBindingTest, ProfileFieldsReadAndAssignOnTheObject)
{
    run("profile = ktexp.AudioProfile:new()");
    // Each row sees what the rows before it left on the same object. Counts are clamped to an
    // unsigned 32-bit range: -1 gives 0, 1e12 gives 4294967295, and 0/0, which is not a number,
    // gives 0. A name takes the number 7 as "7" but ignores nil and tables, so the old value
    // stays.
    expectResults({
        {"return tolua.type(profile)", "ktexp.AudioProfile"},
        {"return profile.name == ''", "true"},
        {"return profile.maxInstances", "0"},
        {"return profile.minDelay", "0"},
        {"profile.maxInstances = 5 return profile.maxInstances", "5"},
        {"profile.minDelay = 0.1 return profile.minDelay", "0.1"},
        {"profile.maxInstances = -1 return profile.maxInstances", "0"},
        {"profile.maxInstances = 1e12 return profile.maxInstances", "4294967295"},
        {"profile.maxInstances = 0/0 return profile.maxInstances", "0"},
        {"profile.name = 'hits' profile.name = nil return profile.name", "hits"},
        {"profile.name = 7 return profile.name", "7"},
        {"profile.name = {} return profile.name", "7"},
        // Fields of the script's own still work beside them.
        {"profile.tag = 'mine' return profile.tag", "mine"},
    });
}

TEST_F(AudioEngineBindingTest, ProfilesAreFoundByIdWithNumbersAndByNameWithAnythingElse)
{
    // Playing a sound with a profile is what makes it known to the engine. The name '7' tests the
    // lookup by type: Lua readily converts that string to a number, yet it must be searched as a
    // name, while the number 7 is taken as a sound id.
    run(R"(
        hits = ktexp.AudioProfile:new()
        hits.name = 'hits' hits.maxInstances = 4 hits.minDelay = 0.001
        id = ktexp.AudioEngine:play2d(tone, false, 1, hits)
        seven = ktexp.AudioProfile:new()
        seven.name = '7'
        ktexp.AudioEngine:play2d(tone, false, 1, seven)
    )");
    expectResults({
        {"return id >= 0", "true"},
        {"local p = ktexp.AudioEngine:getProfile('hits') return p.name .. ' ' .. p.maxInstances .. "
         "' ' .. p.minDelay",
         "hits 4 0.001"},
        {"return ktexp.AudioEngine:getProfile(id).name", "hits"},
        {"return ktexp.AudioEngine:getProfile('7').name", "7"},
        {"return ktexp.AudioEngine:getProfile(7)", "nil"},
        // The engine's copy, not the script's object.
        {"return rawequal(ktexp.AudioEngine:getProfile('hits'), hits)", "false"},
    });
}

TEST_F(AudioEngineBindingTest, AFinishHandlerHearsItsIdAndPathOnceAndIsThenReleased)
{
    const int before = heldHandlers();
    run(R"(
        heard = {}
        id = ktexp.AudioEngine:play2d(tone)
        ktexp.AudioEngine:setFinishCallback(id, function(finished, path)
            heard[#heard + 1] = finished .. ' ' .. path
        end)
    )");
    EXPECT_EQ(heldHandlers(), before + 1);
    // The tone is not looped, so it ends by itself after about 0.1 s. The test stops here if the
    // handler was not heard, as there would be no entry to compare.
    ASSERT_TRUE(framesUntil("#heard == 1"));
    EXPECT_EQ(eval("return heard[1]"), eval("return id") + " " + tone);
    EXPECT_EQ(heldHandlers(), before);
}

TEST_F(AudioEngineBindingTest, AHandlerOfASoundThatNeverFinishesIsReleasedWithIt)
{
    const int before = heldHandlers();
    for (const char* ending :
         {"ktexp.AudioEngine:stop(id)", "ktexp.AudioEngine:uncache(tone)",
          "ktexp.AudioEngine:stopAll()", "ktexp.AudioEngine['end'](ktexp.AudioEngine)"})
    {
        // The `true` loops the tone, so it cannot finish by itself before it is ended. The handler
        // raises an error if it is called at all.
        run(R"(
            id = ktexp.AudioEngine:play2d(tone, true)
            ktexp.AudioEngine:setFinishCallback(id, function() error('never') end)
        )");
        EXPECT_EQ(heldHandlers(), before + 1) << ending;
        run(ending);
        // The handler must be gone as soon as the ending returns, with no scheduler tick between.
        EXPECT_EQ(heldHandlers(), before) << ending;
    }
}

TEST_F(AudioEngineBindingTest, ADefaultProfileKeptPastEndRaisesTheSelfCheck)
{
    // This is the engine's own default profile rather than a copy, so its life is tied to the
    // engine.
    run("kept = ktexp.AudioEngine:getDefaultProfile() kept.maxInstances = 3");
    EXPECT_EQ(eval("return kept.maxInstances"), "3");
    run("ktexp.AudioEngine['end'](ktexp.AudioEngine)");
    // After `end` the script still holds its variable, but the object behind it is gone. Reading
    // and assigning both raise an error that names the field, and a newly fetched default profile
    // starts again at 0 instead of the 3 set above.
    EXPECT_EQ(errorOf("return kept.maxInstances"), "invalid 'self' in function 'maxInstances'");
    EXPECT_EQ(errorOf("kept.name = 'x'"), "invalid 'self' in function 'name'");
    EXPECT_EQ(eval("return ktexp.AudioEngine:getDefaultProfile().maxInstances"), "0");
}

} // namespace
} // namespace kite
