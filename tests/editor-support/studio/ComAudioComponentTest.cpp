/*
 * Checks what a ComAudio component asks of the audio engine by listening to the engine's calls
 * instead of to sound. An observer turns each call into text, and the tests compare these lists
 * with the expected ones. Since the engine is static and outlives a test, it is ended on both
 * sides of each one, and the observer is in place just between those two points.
 */
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/studio/ComAudio.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"
#include "tests/editor-support/studio/ComponentSourceTwin.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine = KiteAudio::SimpleAudioEngine;
using studio::ComAudio;

// Records every call that reaches the simple audio engine as "operation(arguments)".
class StudioComAudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Ending the engine comes before the observer is set, so nothing from this reset can land
        // in the list.
        Engine::end();
        Engine::setCallObserver([this](const Engine::Call& call) {
            calls.push_back(call.operation + "(" + call.arguments + ")");
            lastResult = call.result;
        });
        sound = kite::test::writeTemporaryFile("studio-sound.wav", "not really a sound");
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it has to go before the fixture does, and before
        // the engine is ended.
        Engine::setCallObserver({});
        Engine::end();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // An audio record; the binary form reads the file data as child 4 and the loop flag as child 5.
    static std::string record(const std::string& className, const std::string& path, int loop = 0)
    {
        // Children count from 0: id, classname, name, pad, fileData, loop. The "pad" member exists
        // to move fileData to 4 and loop to 5; without it the binary form would read the wrong
        // children.
        return R"({"id":0,"classname":")" + className
               + R"(","name":"","pad":0,"fileData":{"path":")" + path
               + R"(","plistFile":"","resourceType":0},"loop":)" + std::to_string(loop) + "}";
    }

    std::vector<std::string> calls;
    // The engine's result for the latest call, kept as text.
    std::string lastResult;
    std::string sound;
};

TEST_F(StudioComAudioTest, SceneRecordsPreloadAndPlayInBothForms)
{
    // The two forms report differently: with an empty path or an unknown classname JSON returns
    // false, but binary returns true although no call reaches the engine.
    struct Case
    {
        std::string record;
        bool jsonResult;
        bool binaryResult;
        std::vector<std::string> calls;
        // The effect record asks for looping and still ends with false, because preloading an
        // effect resets the loop flag.
        bool loop;
    };
    const std::vector<Case> cases = {
        {record("KTBackgroundAudio", sound, 1),
         true,
         true,
         {"preloadBackgroundMusic(" + sound + ")", "playBackgroundMusic(" + sound + ", true)"},
         true},
        {record("KTComAudio", sound, 1), true, true, {"preloadEffect(" + sound + ")"}, false},
        {record("KTComAudio", ""), false, true, {}, false},
        {record("KTOtherAudio", sound), false, true, {}, false},
    };
    for (bool binary : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE((binary ? "binary " : "json ") + c.record);
            calls.clear();
            ComAudio* audio = ComAudio::create();
            EXPECT_EQ(kite::test::serializeComponentRecord(audio, c.record, binary),
                      binary ? c.binaryResult : c.jsonResult);
            EXPECT_EQ(calls, c.calls);
            EXPECT_EQ(audio->isLoop(), c.loop);
            // The rows without engine calls loaded no file, so there is none to compare.
            if (!c.calls.empty())
                EXPECT_EQ(audio->getFile(), sound);
        }
    }
    EXPECT_FALSE(ComAudio::create()->serialize(nullptr));
}

TEST_F(StudioComAudioTest, OwnFileAndRemovalReachTheEngine)
{
    ComAudio* audio = ComAudio::create();
    audio->setLoop(true);
    audio->preloadEffect("fx.wav");
    EXPECT_FALSE(audio->isLoop());
    EXPECT_EQ(audio->getFile(), "fx.wav");
    // The preload above cleared the flag, so it is set again here to make the effect play looped,
    // seen as the "true" in the call.
    audio->setLoop(true);
    calls.clear();
    const unsigned int id = audio->playEffect();
    EXPECT_EQ(calls, std::vector<std::string>{"playEffect(fx.wav, true, 1, 0, 1)"});
    // The id handed back must be the engine's own, which the observer noted as text.
    EXPECT_EQ(std::to_string(id), lastResult);

    auto* node = kite::Node::create();
    node->addComponent(audio);
    calls.clear();
    // Taking the component off its node stops the music and all effects, though this component
    // just played one effect.
    node->removeComponent(audio);
    EXPECT_EQ(calls, (std::vector<std::string>{"stopBackgroundMusic(true)", "stopAllEffects()"}));
}

} // namespace
