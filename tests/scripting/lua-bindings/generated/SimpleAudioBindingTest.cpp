/*
 * Scripts call the simple audio engine through its Lua names, and the tests check both what the
 * script gets back and which engine member was reached with which arguments. An observer set on
 * the engine appends each call it reports to a list, whose last entry is compared as text. The
 * engine is one shared instance that outlives a test unless it is ended, so the fixture ends it
 * before and after each test. Error messages are compared without the position in front of them.
 */
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/scripting/lua-bindings/manual/register_kiteaudio_module.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using Engine = KiteAudio::SimpleAudioEngine;

// The simple audio module on the real Lua engine, with OpenAL Soft's null output (set by ctest)
// and an observer that records what reaches the engine. Scripts find a short WAV tone in the
// global `tone`.
class SimpleAudioBindingTest : public test::ManualBindingTest
{
protected:
    // The module's errors start with the calling line's position: the text after it.
    std::string errorAfterPosition(const std::string& statements)
    {
        // A message begins with the chunk's name and line, ending in "]:1: ". These are five
        // characters, hence end + 5. The statements must raise on their first line for this to
        // match; otherwise the whole message is returned and shows up in the failed comparison.
        const std::string error = errorOf(statements);
        const size_t end = error.find("]:1: ");
        return end == std::string::npos ? error : error.substr(end + 5);
    }

    void expectErrorsAfterPosition(const std::vector<ErrorCase>& cases)
    {
        for (const ErrorCase& tested : cases)
            EXPECT_EQ(errorAfterPosition(tested.statements), tested.message) << tested.statements;
    }

    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // An engine left over from elsewhere in the process would bring its volumes and sounds
        // along, so the test starts by ending it.
        Engine::end();
        register_kiteaudio_module(L);
        Engine::setCallObserver([this](const Engine::Call& call) { calls.push_back(call); });
        // A tenth of a second of a sine wave, one channel at 44100 Hz, in 16-bit samples.
        tone = test::writeSound("binding-tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                                test::sineFrames(0.1, 44100, 1));
        run("tone = '" + tone + "' audio = kt.SimpleAudioEngine:getInstance()");
    }

    void TearDown() override
    {
        // The observer holds a pointer to this fixture, so it is cleared before the fixture is
        // destroyed.
        Engine::setCallObserver({});
        // The engine ends before the base fixture is taken down, because ending it also voids the
        // handles that scripts hold, as the last test shows.
        Engine::end();
        ManualBindingTest::TearDown();
    }

    // "operation(arguments)" of the last call that reached the engine.
    std::string lastCall()
    {
        return calls.empty() ? "(none)"
                             : calls.back().operation + "(" + calls.back().arguments + ")";
    }

    // Calls are appended in the order they reach the engine and are not cleared within a test.
    std::vector<Engine::Call> calls;
    std::string tone;
};

TEST_F(SimpleAudioBindingTest, OneEngineWhoseEffectIdsReachScripts)
{
    EXPECT_EQ(eval("return rawequal(audio, kt.SimpleAudioEngine:getInstance())"), "true");
    EXPECT_EQ(eval("return tolua.type(audio)"), "kt.SimpleAudioEngine");
    // The type is joined to the id so that an id arriving as a string would fail the comparison.
    const std::string played =
        eval("local id = audio:playEffect(tone) return type(id) .. ' ' .. id");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(played, "number " + calls.back().result);
    // These two values are not ids of a playing sound. The first is the one that the next test
    // turns into 'refused'.
    EXPECT_NE(calls.back().result, std::to_string(0x0FEEDBAB));
    EXPECT_NE(calls.back().result, std::to_string(0x0FEEDFAC));
}

TEST_F(SimpleAudioBindingTest, LuaNamesReachTheirEngineMembersWithDefaultsFilledIn)
{
    struct Case
    {
        const char* call;
        // The engine member's own name and its full argument list, with the defaults the script
        // left out.
        std::string reached;
        // What the script gets, as eval gives it: the engine's result, or the engine itself.
        const char* returned = "audio";
    };
    // The rows run in order on one engine and depend on each other. isMusicPlaying gives true
    // after playMusic and false after stopMusic, and getMusicVolume reads the 0.5 set just before.
    // An effects volume of 2 reaches the engine as 2 but reads back as 1, so the limit is applied
    // in the engine and not in the binding. A nil file name arrives as empty text.
    const std::vector<Case> cases = {
        {"audio:playEffect('fx.wav')", "playEffect(fx.wav, false, 1, 0, 1)", "refused"},
        {"audio:playEffect('fx.wav', true, 0.5, -1, 0.25)",
         "playEffect(fx.wav, true, 0.5, -1, 0.25)", "refused"},
        {"audio:playMusic(tone)", "playBackgroundMusic(" + tone + ", false)"},
        {"audio:playMusic(tone, true)", "playBackgroundMusic(" + tone + ", true)"},
        {"audio:willPlayMusic()", "willPlayBackgroundMusic()", "true"},
        {"audio:isMusicPlaying()", "isBackgroundMusicPlaying()", "true"},
        {"audio:pauseMusic()", "pauseBackgroundMusic()"},
        {"audio:resumeMusic()", "resumeBackgroundMusic()"},
        {"audio:rewindMusic()", "rewindBackgroundMusic()"},
        {"audio:stopMusic()", "stopBackgroundMusic(false)"},
        {"audio:stopMusic(true)", "stopBackgroundMusic(true)"},
        {"audio:isMusicPlaying()", "isBackgroundMusicPlaying()", "false"},
        {"audio:preloadMusic(tone)", "preloadBackgroundMusic(" + tone + ")"},
        {"audio:setMusicVolume(0.5)", "setBackgroundMusicVolume(0.5)"},
        {"audio:getMusicVolume()", "getBackgroundMusicVolume()", "0.5"},
        // Sound ids convert as unsigned 32-bit numbers, truncated.
        {"audio:pauseEffect(4294967295)", "pauseEffect(4294967295)"},
        {"audio:resumeEffect(2.9)", "resumeEffect(2)"},
        {"audio:stopEffect('7')", "stopEffect(7)"},
        {"audio:setEffectsVolume(2)", "setEffectsVolume(2)"},
        {"audio:getEffectsVolume()", "getEffectsVolume()", "1"},
        {"audio:preloadEffect(tone)", "preloadEffect(" + tone + ")"},
        {"audio:unloadEffect(nil)", "unloadEffect()"},
        {"audio:pauseAllEffects()", "pauseAllEffects()"},
        {"audio:resumeAllEffects()", "resumeAllEffects()"},
        {"audio:stopAllEffects()", "stopAllEffects()"},
    };
    for (const Case& tested : cases)
    {
        // The result is tested for being the very same Lua value as the global audio, since the
        // setters return the engine. An effect id for a file that cannot be played becomes
        // 'refused', and other results pass through unchanged.
        const std::string returned =
            eval("local r = " + std::string(tested.call)
                 + " if rawequal(r, audio) then return 'audio' end"
                   " if r == 0x0FEEDBAB then return 'refused' end return r");
        EXPECT_EQ(returned, tested.returned) << tested.call;
        EXPECT_EQ(lastCall(), tested.reached) << tested.call;
    }
}

TEST_F(SimpleAudioBindingTest, WrongCountsAndValuesRaiseUnderTheEngineMembersNames)
{
    // The messages carry the engine's names even where Lua uses others: stopMusic reports
    // stopBackgroundMusic and destroyInstance reports end. The expected count is the smallest one
    // the method takes, so playEffect with 6 arguments names 1 although 5 are accepted.
    // stopMusic(5) fails on its value, as a number is not taken for a flag.
    const std::vector<ErrorCase> cases = {
        {"audio:playEffect('a', false, 1, 0, 1, 9)",
         "kt.SimpleAudioEngine:playEffect has wrong number of arguments: 6, "
         "was expecting 1 \n"},
        {"audio:stopMusic(1, 2)", "kt.SimpleAudioEngine:stopBackgroundMusic has "
                                  "wrong number of arguments: 2, was expecting 0 \n"},
        {"audio:playMusic()", "kt.SimpleAudioEngine:playBackgroundMusic has "
                              "wrong number of arguments: 0, was expecting 1 \n"},
        {"audio:setMusicVolume('x')",
         "invalid arguments in function "
         "'lua_kite_simpleaudio_SimpleAudioEngine_setBackgroundMusicVolume'"},
        {"audio:stopMusic(5)", "invalid arguments in function "
                               "'lua_kite_simpleaudio_SimpleAudioEngine_stopBackgroundMusic'"},
        {"kt.SimpleAudioEngine:destroyInstance(1)",
         "kt.SimpleAudioEngine:end has wrong number of arguments: 1, was "
         "expecting 0\n "},
        {"kt.SimpleAudioEngine.getInstance()",
         "kt.SimpleAudioEngine:getInstance has wrong number of arguments: -1, "
         "was expecting 0\n "},
    };
    expectErrorsAfterPosition(cases);
}

TEST_F(SimpleAudioBindingTest, AHandleOfAnEndedEngineIsRefusedAndTheNewEngineStartsAfresh)
{
    run("audio:setMusicVolume(0.25) kt.SimpleAudioEngine:destroyInstance() "
        "fresh = kt.SimpleAudioEngine:getInstance()");
    // The volume is read natively from the new engine, so the test does not rely on a fixed
    // default, just on one that differs from 0.25.
    const float initialVolume = Engine::getInstance()->getBackgroundMusicVolume();
    EXPECT_NE(initialVolume, 0.25f);
    // Both sides pass through Lua so that the number is written in one way: std::to_string gives
    // six decimals, as in "1.000000", where Lua may write fewer.
    EXPECT_EQ(eval("return fresh:getMusicVolume()"),
              eval("return " + std::to_string(initialVolume)));
    EXPECT_EQ(eval("return rawequal(audio, fresh)"), "false");
    // Both class names in the message are the same, because the handle is refused for its ended
    // engine and not for its class.
    EXPECT_EQ(
        errorAfterPosition("audio:getMusicVolume()"),
        "error in function "
        "'lua_kite_simpleaudio_SimpleAudioEngine_getBackgroundMusicVolume'.\n     argument #1 "
        "is 'kt.SimpleAudioEngine'; 'kt.SimpleAudioEngine' expected.\n");
    // Ending an engine no script has seen is no harm, and neither is ending none.
    Engine::end();
    // The second call finds no engine and has to do nothing.
    Engine::end();
    // rfind from position 0 can match just at the start, so a result of 0 means the message begins
    // with these words. Here the engine was ended from C++, and the script's handle is refused all
    // the same.
    EXPECT_EQ(errorAfterPosition("fresh:stopAllEffects()").rfind("error in function", 0), 0u);
}

} // namespace
} // namespace kite
