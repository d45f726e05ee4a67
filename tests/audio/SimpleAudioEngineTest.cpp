/*
 * Plays and loads sounds through the Front singleton and judges the outcome from outside: by the
 * returned id, the state of the OpenAL source that id names, a running count of decodes, and the
 * captured log. A play that succeeds returns an id below CD_PLAY_REFUSED, and that same id can be
 * handed straight to OpenALAdapter. The manager, the engines and the decode count are shared
 * state, so tests read the count first and compare against that value.
 */
#include "kite/audio/SimpleAudioEngine.h"

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/CDAudioFileLoading.h"
#include "kite/audio/linux/SimpleAudioEngine.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <string>

namespace kite::test {
namespace {

using KiteAudio::CD_PLAY_REFUSED;
using State = OpenALAdapter::SourceState;
using KiteAudio::CDAudioManager;
using Front = KiteAudio::SimpleAudioEngine;

// What libsndfile says of a file it does not take.
std::string sfMessage(const std::string& path)
{
    // libsndfile wants the format field zero when a file is opened for reading, so the struct is
    // cleared first.
    SF_INFO info{};
    if (SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info))
        sf_close(file);
    // With no handle to ask, a null argument gives the error of the latest failed open, so this
    // has to follow the sf_open directly.
    return sf_strerror(nullptr);
}

class SimpleAudioEngineTest : public AudioEngineTest
{
protected:
    // Calling this is what puts the file on disk. The channel count and rate go both to the writer
    // and to the generator and must agree, or the samples would not fit the header.
    std::string tonePath(const std::string& name)
    {
        return writeSound(name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                          sineFrames(0.2, 44100, 1));
    }
};

TEST_F(SimpleAudioEngineTest, EffectIdNamesASource)
{
    // The plays loop so that none ends by itself and frees its source. The 33rd play (index 32)
    // then has to take over the source of the first, which makes the two ids equal.
    const std::string path = tonePath("front-33.wav");
    std::vector<unsigned> ids;
    for (int i = 0; i < 33; ++i)
        ids.push_back(Front::getInstance()->playEffect(path.c_str(), true));
    EXPECT_EQ(ids[32], ids[0]);
    // An id names the source and not the play, so stopping by the old id also stops the newer
    // sound on that source.
    Front::getInstance()->stopEffect(ids[0]);
    EXPECT_EQ(OpenALAdapter::state(ids[32]), State::STOPPED);
}

TEST_F(SimpleAudioEngineTest, FailedLoadsAreRetriedAndGoodOnesDecodeOnce)
{
    const std::string broken = writeTemporaryFile("front-broken.wav", "not a sound");
    unsigned decodes = KiteAudio::CDDecodeCount();
    // A failed load is not remembered: both plays try the file again, so the count rises by two.
    EXPECT_EQ(Front::getInstance()->playEffect(broken.c_str()), 0x0FEEDBABu);
    EXPECT_EQ(Front::getInstance()->playEffect(broken.c_str()), 0x0FEEDBABu);
    EXPECT_EQ(KiteAudio::CDDecodeCount(), decodes + 2);

    const std::string good = tonePath("front-good.wav");
    // The baseline is read again because the broken file has moved the count. Two plays of the
    // good file add one decode, as the second reuses the loaded buffer.
    decodes = KiteAudio::CDDecodeCount();
    EXPECT_LT(Front::getInstance()->playEffect(good.c_str()), CD_PLAY_REFUSED);
    EXPECT_LT(Front::getInstance()->playEffect(good.c_str()), CD_PLAY_REFUSED);
    EXPECT_EQ(KiteAudio::CDDecodeCount(), decodes + 1);

    // Unloading a file that was never loaded must do no harm. Unloading the good one drops its
    // buffer, so the preload decodes again and the count goes from decodes + 1 to decodes + 2; a
    // buffer left in place would keep it at + 1.
    Front::getInstance()->unloadEffect(tonePath("front-never.wav").c_str());
    Front::getInstance()->unloadEffect(good.c_str());
    Front::getInstance()->preloadEffect(good.c_str());
    EXPECT_EQ(KiteAudio::CDDecodeCount(), decodes + 2);
}

// A sound that cannot be played is told in one line naming the file as the game gave it and why:
// a missing effect is not even tried, and music no search finds is named by its own name.
TEST_F(SimpleAudioEngineTest, ASoundThatCannotBeLoadedIsToldInOneLineNamingItAndWhy)
{
    const std::string missing = temporaryPath("front-missing.wav");
    const std::string broken = writeTemporaryFile("front-broken-sound.wav", "not a sound");
    Front* front = Front::getInstance();
    // The expected lines are put together while the table is built, so the broken file must
    // already be written for sfMessage. The lambdas capture locals by reference, which holds
    // because they run within this test.
    const struct
    {
        const char* what;
        std::function<void()> load;
        std::string line;
    } cases[] = {
        {"effect by name", [&] { front->playEffect("sounds/missing.wav"); },
         "SimpleAudioEngine::playEffect: no sound file \"sounds/missing.wav\""},
        {"effect by path", [&] { front->playEffect(missing.c_str()); },
         "SimpleAudioEngine::playEffect: no sound file \"" + missing + "\""},
        {"preloaded effect", [&] { front->preloadEffect("sounds/missing.wav"); },
         "SimpleAudioEngine::preloadEffect: no sound file \"sounds/missing.wav\""},
        {"broken effect", [&] { front->playEffect(broken.c_str()); },
         "Audio: the sound effect " + broken + " cannot be loaded: " + sfMessage(broken)},
        {"music by name", [&] { front->playBackgroundMusic("sounds/missing.ogg"); },
         "SimpleAudioEngine::playBackgroundMusic: no sound file \"sounds/missing.ogg\""},
        {"preloaded music", [&] { front->preloadBackgroundMusic("sounds/missing.ogg"); },
         "SimpleAudioEngine::preloadBackgroundMusic: no sound file \"sounds/missing.ogg\""},
        {"music by path", [&] { front->playBackgroundMusic(missing.c_str()); },
         "Audio: cannot open " + missing + " for streaming: no such file"},
        {"broken music", [&] { front->playBackgroundMusic(broken.c_str()); },
         "Audio: cannot open " + broken + " for streaming: " + sfMessage(broken)},
    };
    const unsigned decodes = KiteAudio::CDDecodeCount();
    for (const auto& c : cases)
    {
        // A new capture for each case keeps earlier lines out, and comparing the whole text makes
        // an extra line fail too.
        LogCapture log;
        c.load();
        EXPECT_EQ(log.text(), c.line + "\n") << c.what;
    }
    // Missing files are turned away before decoding, and the broken music, opened for streaming,
    // does not move this counter.
    EXPECT_EQ(KiteAudio::CDDecodeCount(), decodes + 1) << "only the broken effect is decoded";
}

TEST_F(SimpleAudioEngineTest, VolumeIsClampedAndMuteIsPassedOnOnlyOnAChange)
{
    Front::getInstance()->setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(Front::getInstance()->getEffectsVolume(), 0.0f);
    Front::getInstance()->setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(Front::getInstance()->getEffectsVolume(), 1.0f);

    KiteAudio::platform::SimpleAudioEngine* engine =
        KiteAudio::platform::SimpleAudioEngine::sharedEngine();
    // The manager is muted behind the platform engine's back. The engine still holds itself
    // unmuted, so setMute(false) is no change and the manager stays muted; going to true and back
    // to false is a change and reaches it.
    CDAudioManager::sharedManager()->setMute(true);
    engine->setMute(false);
    EXPECT_TRUE(CDAudioManager::sharedManager()->mute());
    engine->setMute(true);
    engine->setMute(false);
    EXPECT_FALSE(CDAudioManager::sharedManager()->mute());

    engine->setEnabled(false);
    EXPECT_FALSE(CDAudioManager::sharedManager()->soundEngine()->enabled());
    // The file exists and is playable, so the refusal comes from the disabled engine and not from
    // a failed load.
    EXPECT_EQ(Front::getInstance()->playEffect(tonePath("front-disabled.wav").c_str()),
              CD_PLAY_REFUSED);
    engine->setEnabled(true);
}

TEST_F(SimpleAudioEngineTest, NullPathsAreRefusedWithALine)
{
    LogCapture log;
    EXPECT_EQ(Front::getInstance()->playEffect(nullptr), CD_PLAY_REFUSED);
    Front::getInstance()->preloadEffect(nullptr);
    Front::getInstance()->unloadEffect(nullptr);
    EXPECT_TRUE(log.contains("playEffect: no file path given"));
    EXPECT_TRUE(log.contains("preloadEffect: no file path given"));
    EXPECT_TRUE(log.contains("unloadEffect: no file path given"));
}

// Before end() the two files take two buffers. Afterwards only the second file is loaded, so it
// must get buffer 0 and buffer 1 must be invalid; buffers that outlived end() would leave 1 valid.
TEST_F(SimpleAudioEngineTest, EndStartsAgainWithFreshBuffers)
{
    const std::string first = tonePath("front-first.wav");
    const std::string second = tonePath("front-second.wav");
    Front::getInstance()->preloadEffect(first.c_str());
    EXPECT_LT(Front::getInstance()->playEffect(second.c_str()), CD_PLAY_REFUSED);
    Front::end();
    EXPECT_LT(Front::getInstance()->playEffect(second.c_str()), CD_PLAY_REFUSED);
    const auto engine = CDAudioManager::sharedManager()->soundEngine();
    EXPECT_TRUE(engine->validateBufferId(0));
    EXPECT_FALSE(engine->validateBufferId(1));
}

TEST_F(SimpleAudioEngineTest, PauseAndResumeAllEffects)
{
    // Looping keeps the sound from running out, so the states below come from the calls alone.
    // Pausing and resuming one effect or all of them act on the same source state, so either kind
    // of resume undoes either kind of pause.
    const unsigned id = Front::getInstance()->playEffect(tonePath("front-pause.wav").c_str(), true);
    Front::getInstance()->pauseEffect(id);
    EXPECT_EQ(OpenALAdapter::state(id), State::PAUSED);
    Front::getInstance()->resumeAllEffects();
    EXPECT_EQ(OpenALAdapter::state(id), State::PLAYING);
    Front::getInstance()->pauseAllEffects();
    Front::getInstance()->resumeEffect(id);
    EXPECT_EQ(OpenALAdapter::state(id), State::PLAYING);
    Front::getInstance()->stopAllEffects();
    EXPECT_EQ(OpenALAdapter::state(id), State::STOPPED);
}

} // namespace
} // namespace kite::test
