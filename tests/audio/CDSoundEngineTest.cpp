/*
 * Exercises the effects engine that the shared manager provides: loading buffers by id, playing
 * them on 32 OpenAL sources split into groups, and the switches for enabling, muting and pausing.
 * The fixture holds its own reference to the engine, which has to be let go before the engine is
 * ended. Results are read from the returned source ids and from the state OpenAL reports for them.
 * The last test does without the fixture and runs in a process of its own.
 */
#include "kite/audio/CDSoundEngine.h"

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/CDBufferManager.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/CDNotificationCenter.h"
#include "kite/audio/linux/SimpleAudioEngine.h"
#include "tests/audio/AudioFixtures.h"

#include <atomic>

namespace kite::test {
namespace {

using namespace KiteAudio;
using State = OpenALAdapter::SourceState;

class CDSoundEngineTest : public AudioEngineTest
{
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        platform::SimpleAudioEngine::sharedEngine();
        engine = CDAudioManager::sharedManager()->soundEngine();
        ASSERT_TRUE(engine->functioning());
        tone = sineFrames(0.2, 44100, 1);
    }
    void TearDown() override
    {
        // The observers capture this fixture, so they are taken out while it still exists.
        CDNotificationCenter::defaultCenter()->removeObserver(this);
        // The fixture's reference is dropped first, or it would keep the engine alive past the
        // base teardown.
        engine.reset();
        AudioEngineTest::TearDown();
    }

    bool loadTone(int soundId)
    {
        return engine->loadBufferFromData(soundId, tone.data(), OpenALAdapter::SampleFormat::MONO16,
                                          static_cast<int>(tone.size() * 2), 44100);
    }
    static State state(unsigned source) { return OpenALAdapter::state(source); }
    std::atomic<int>& countNotices(const char* name)
    {
        // Whatever the name, notices count into the same total, so a test watches a single name.
        CDNotificationCenter::defaultCenter()->addObserver(this, name, [this]() { ++notices; });
        return notices;
    }

    std::shared_ptr<CDSoundEngine> engine;
    std::vector<short> tone;
    std::atomic<int> notices{0};
};

TEST_F(CDSoundEngineTest, TheThirtyThirdPlayTakesTheFirstSource)
{
    ASSERT_TRUE(loadTone(0));
    EXPECT_EQ(engine->sourceTotal(), 32);
    EXPECT_TRUE(engine->getGainWorks());
    std::vector<unsigned> ids;
    // The plays loop, so none of the 32 sources falls free and the 33rd has to take one back. It
    // takes the first, which is why stopping ids[0] afterwards silences the newest play.
    for (int i = 0; i < 33; ++i)
        ids.push_back(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true));
    EXPECT_EQ(ids[32], ids[0]);
    EXPECT_EQ(state(ids[32]), State::PLAYING);
    engine->stopSound(ids[0]);
    EXPECT_EQ(state(ids[32]), State::STOPPED);
    EXPECT_EQ(state(ids[1]), State::PLAYING);
}

TEST_F(CDSoundEngineTest, TableGrowsBySixteenAndPlayingBuffersUnloadCleanly)
{
    EXPECT_EQ(engine->bufferTotal(), 64);
    // The table starts with ids 0 to 63. Id 64 is the first outside and grows it by 16 to 80; id
    // 80 is again the first outside and grows it to 96.
    ASSERT_TRUE(loadTone(64));
    EXPECT_EQ(engine->bufferTotal(), 80);
    ASSERT_TRUE(loadTone(80));
    EXPECT_EQ(engine->bufferTotal(), 96);

    const unsigned source = engine->playSound(64, 0, 1.0f, 0.0f, 1.0f, true);
    ASSERT_EQ(state(source), State::PLAYING);
    EXPECT_TRUE(engine->unloadBuffer(64));
    EXPECT_EQ(state(source), State::STOPPED);
    EXPECT_FALSE(engine->validateBufferId(64));
    EXPECT_EQ(engine->playSound(64, 0, 1.0f, 0.0f, 1.0f, false), CD_PLAY_REFUSED);
    EXPECT_TRUE(loadTone(64));
    EXPECT_NE(engine->playSound(64, 0, 1.0f, 0.0f, 1.0f, false), CD_PLAY_REFUSED);
    // Id 200 lies past the table of 96, while 5 lies inside it but has no sound; both are refused
    // alike.
    EXPECT_EQ(engine->playSound(200, 0, 1.0f, 0.0f, 1.0f, false), CD_PLAY_REFUSED);
    EXPECT_EQ(engine->playSound(5, 0, 1.0f, 0.0f, 1.0f, false), CD_PLAY_REFUSED);
}

TEST_F(CDSoundEngineTest, BufferDurations)
{
    // Stereo 16-bit frames take four bytes, so 176400 bytes at 44100 Hz last 1 s. The mono 8-bit
    // buffer has one byte a frame, and 11025 of them at 22050 Hz last 0.5 s.
    const std::vector<short> stereo(44100 * 2, 0);
    ASSERT_TRUE(engine->loadBufferFromData(0, stereo.data(), OpenALAdapter::SampleFormat::STEREO16,
                                           44100 * 4, 44100));
    const std::vector<unsigned char> mono8(11025, 128);
    ASSERT_TRUE(engine->loadBufferFromData(1, mono8.data(), OpenALAdapter::SampleFormat::MONO8,
                                           11025, 22050));
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(0), 1.0f);
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(1), 0.5f);
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(2), -1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(1), 11025);
    EXPECT_EQ(engine->bufferFrequencyInHertz(1), 22050);
    EXPECT_EQ(engine->bufferSizeInBytes(2), -1);
    EXPECT_FALSE(
        engine->loadBufferFromData(3, nullptr, OpenALAdapter::SampleFormat::MONO8, 0, 22050));
    EXPECT_FALSE(engine->loadBufferFromData(-1, mono8.data(), OpenALAdapter::SampleFormat::MONO8,
                                            11025, 22050));
}

TEST_F(CDSoundEngineTest, LoadsUnloadsAndPlaysLeaveTheirOpenALErrorInLastErrorCode)
{
    // Failing and succeeding calls are mixed, so a code left over from an earlier failure would
    // show up. The two bad loads break one rule apiece: a rate of 0, and 3 bytes where 16-bit
    // samples need an even count.
    const std::vector<FlagStep> calls = {
        {"a load at 0 Hz",
         [&] {
             EXPECT_FALSE(engine->loadBufferFromData(0, tone.data(),
                                                     OpenALAdapter::SampleFormat::MONO16, 2, 0));
         },
         true},
        {"a good load", [&] { EXPECT_TRUE(loadTone(0)); }, false},
        {"a play",
         [&] { EXPECT_LT(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true), CD_PLAY_REFUSED); },
         false},
        {"a load of half a sample",
         [&] {
             EXPECT_FALSE(engine->loadBufferFromData(
                 1, tone.data(), OpenALAdapter::SampleFormat::MONO16, 3, 44100));
         },
         true},
        {"an unload of the playing buffer", [&] { EXPECT_TRUE(engine->unloadBuffer(0)); }, false},
    };
    EXPECT_EQ(engine->lastErrorCode(), OpenALAdapter::NO_ERROR);
    expectFlagAfterEachStep(calls,
                            [&] { return engine->lastErrorCode() != OpenALAdapter::NO_ERROR; });
}

TEST_F(CDSoundEngineTest, AMixerRateSetBeforeAnEngineOpensLeavesItWorking)
{
    // OpenAL Soft offers no call for it: the rate is recorded and the device mixes at its own.
    CDSoundEngine::setMixerSampleRate(22050.0f);
    // Both the fixture's reference and the shared engine have to go, so that the next call opens a
    // new one after the rate was set.
    engine.reset();
    SimpleAudioEngine::end();
    platform::SimpleAudioEngine::sharedEngine();
    EXPECT_TRUE(CDAudioManager::sharedManager()->soundEngine()->functioning());
    // The setting is static and outlasts the engine, so 44100 Hz is set for the tests that follow.
    CDSoundEngine::setMixerSampleRate(44100.0f);
}

TEST_F(CDSoundEngineTest, SourceGroups)
{
    ASSERT_TRUE(loadTone(0));
    // A non-interruptible group whose sources all play cuts nothing off.
    engine->defineSourceGroups(std::vector<int>{2, 30});
    engine->setSourceGroupNonInterruptible(0, true);
    const unsigned first = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    const unsigned second = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true), CD_SOURCE_UNAVAILABLE);
    EXPECT_EQ(state(first), State::PLAYING);
    EXPECT_EQ(state(second), State::PLAYING);

    // Sizes beyond the sources that exist are clipped; a group left empty has no source.
    engine->defineSourceGroups(std::vector<int>{32, 4});
    EXPECT_EQ(state(first), State::STOPPED);
    EXPECT_EQ(engine->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), CD_SOURCE_UNAVAILABLE);
    EXPECT_EQ(engine->playSound(0, 7, 1.0f, 0.0f, 1.0f, false), CD_SOURCE_UNAVAILABLE);

    // A disabled group is silenced and refuses; enabling it lets it play again.
    engine->defineSourceGroups(std::vector<int>{16, 16});
    EXPECT_TRUE(engine->sourceGroupEnabled(1));
    const unsigned inGroup = engine->playSound(0, 1, 1.0f, 0.0f, 1.0f, true);
    EXPECT_EQ(state(inGroup), State::PLAYING);
    // A disabled group answers CD_PLAY_REFUSED, unlike an empty one, which answers
    // CD_SOURCE_UNAVAILABLE.
    engine->setSourceGroupEnabled(1, false);
    EXPECT_FALSE(engine->sourceGroupEnabled(1));
    EXPECT_EQ(state(inGroup), State::STOPPED);
    EXPECT_EQ(engine->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), CD_PLAY_REFUSED);
    engine->setSourceGroupEnabled(1, true);
    EXPECT_LT(engine->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), CD_PLAY_REFUSED);
    EXPECT_FALSE(engine->sourceGroupEnabled(2));

    // From values: what is not a number counts as 0.
    engine->defineSourceGroups(ValueVector{Value(3), Value("x"), Value(2.0)});
    EXPECT_EQ(engine->sourceGroupTotal(), 3);
    EXPECT_EQ(engine->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), CD_SOURCE_UNAVAILABLE);
    EXPECT_LT(engine->playSound(0, 2, 1.0f, 0.0f, 1.0f, false), CD_PLAY_REFUSED);
}

TEST_F(CDSoundEngineTest, OnlyPausedSourcesResume)
{
    ASSERT_TRUE(loadTone(0));
    const unsigned playing = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    const unsigned stopped = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    engine->stopSound(stopped);
    engine->resumeSound(stopped);
    engine->resumeSound(playing);
    EXPECT_EQ(state(stopped), State::STOPPED);
    EXPECT_EQ(state(playing), State::PLAYING);
    // Pausing and resuming everything must bring back just the source that was playing, not the
    // one stopped before.
    engine->pauseAllSounds();
    EXPECT_EQ(state(playing), State::PAUSED);
    engine->resumeAllSounds();
    EXPECT_EQ(state(playing), State::PLAYING);
    EXPECT_EQ(state(stopped), State::STOPPED);
}

TEST_F(CDSoundEngineTest, DisabledEngineStopsAndRefuses)
{
    ASSERT_TRUE(loadTone(0));
    const unsigned source = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    engine->setEnabled(false);
    EXPECT_EQ(state(source), State::STOPPED);
    EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true), CD_PLAY_REFUSED);
    engine->setEnabled(true);
    EXPECT_LT(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true), CD_PLAY_REFUSED);
}

TEST_F(CDSoundEngineTest, MuteRestoresTheGainSetBeforeOrDuring)
{
    // Muting sets the listener gain to 0 while masterGain() goes on reporting the stored value. A
    // gain set during the mute is stored in the same way and is what remains after unmuting.
    engine->setMasterGain(0.5f);
    engine->setMute(true);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    EXPECT_FLOAT_EQ(OpenALAdapter::listenerGain(), 0.0f);
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);

    engine->setMute(true);
    engine->setMasterGain(0.25f);
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.25f);
}

TEST_F(CDSoundEngineTest, PlayWithoutACurrentContextPostsOnce)
{
    ASSERT_TRUE(loadTone(0));
    std::atomic<int>& badContext = countNotices(kCDN_BadAlContext);
    OpenALAdapter::makeContextCurrent(nullptr);
    EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), CD_SOURCE_UNAVAILABLE);
    // Restored before the check, since the teardown and later calls need a current context.
    OpenALAdapter::makeContextCurrent(engine->openALContext());
    EXPECT_EQ(badContext.load(), 1);
}

TEST_F(CDSoundEngineTest, AsynchronousLoadsFinishWithOneNotice)
{
    const std::vector<short> stereo = sineFrames(0.1, 44100, 2);
    std::vector<std::shared_ptr<CDBufferLoadRequest>> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(std::make_shared<CDBufferLoadRequest>(
            writeSound("async" + std::to_string(i) + ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2,
                       44100, stereo),
            i));
    // Registered before the loads start, or a quick finish could go unheard.
    std::atomic<int>& complete = countNotices(kCDN_AsynchLoadComplete);
    engine->loadBuffersAsynchronously(requests);
    engine->waitForAsynchronousLoads();
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    EXPECT_EQ(complete.load(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(engine->validateBufferId(i)) << i;
}

TEST_F(CDSoundEngineTest, EndWaitsForARunningLoad)
{
    const std::string path = writeSound("slow.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100,
                                        sineFrames(1.0, 44100, 2));
    std::vector<std::shared_ptr<CDBufferLoadRequest>> requests;
    // Eight ids share one second-long file, which makes it likely that loads are still running
    // when the engine is ended.
    for (int i = 0; i < 8; ++i)
        requests.push_back(std::make_shared<CDBufferLoadRequest>(path, i));
    std::atomic<int>& complete = countNotices(kCDN_AsynchLoadComplete);
    engine->loadBuffersAsynchronously(requests);
    // Nothing in the test waits for the loads; SimpleAudioEngine::end() has to, as the notice is
    // counted as soon as it returns.
    engine.reset();
    SimpleAudioEngine::end();
    EXPECT_EQ(complete.load(), 1);
}

TEST_F(CDSoundEngineTest, BufferIdsAreDenseAndReused)
{
    const std::vector<short> mono = sineFrames(0.05, 44100, 1);
    const std::string a = writeSound("ids-a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, mono);
    const std::string b = writeSound("ids-b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, mono);
    const std::string c = writeSound("ids-c.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, mono);
    CDBufferManager buffers(engine);
    EXPECT_EQ(buffers.bufferForFile(a, false), CD_NO_BUFFER_ID);
    EXPECT_EQ(buffers.bufferForFile(a, true), 0);
    EXPECT_EQ(buffers.bufferForFile(b, true), 1);
    EXPECT_EQ(buffers.bufferForFile(a, true), 0);
    buffers.releaseBufferForFile(c);
    // The failed load uses up no id, so c still gets 2 after a and b took 0 and 1. Releasing c
    // before it was loaded changed nothing either.
    EXPECT_EQ(buffers.bufferForFile(temporaryPath("ids-missing.wav"), true), CD_NO_BUFFER_ID);
    EXPECT_EQ(buffers.bufferForFile(c, true), 2);
    buffers.releaseBufferForFile(a);
    EXPECT_FALSE(engine->validateBufferId(0));
    // Id 0 is free now, and a failed load does not take it: b keeps 1 and a is loaded again at 0.
    EXPECT_EQ(buffers.bufferForFile(temporaryPath("ids-missing.wav"), true), CD_NO_BUFFER_ID);
    EXPECT_EQ(buffers.bufferForFile(b, true), 1);
    EXPECT_EQ(buffers.bufferForFile(a, true), 0);
}

TEST(CDAudioManagerTest, AsynchronousInitialisationMeetsAMainThreadUse)
{
    // The manager state never returns to uninitialised, so this runs in a fresh process.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The child exits with 0 only if both calls gave the same manager, its mode is the 1 passed to
    // the asynchronous start, the manager state is 2 and the initialised notice came exactly once.
    // The address of owner serves as the observer's key.
    EXPECT_EXIT(
        {
            std::atomic<int> initialised{0};
            int owner = 0;
            CDNotificationCenter::defaultCenter()->addObserver(&owner, kCDN_AudioManagerInitialised,
                                                               [&initialised]() { ++initialised; });
            CDAudioManager::initAsynchronously(1);
            const std::shared_ptr<CDAudioManager> manager = CDAudioManager::sharedManager();
            const bool same = manager == CDAudioManager::sharedManager();
            const bool ok =
                same && manager->mode() == 1 && CDAudioManager::sharedManagerState() == 2;
            CDAudioManager::end();
            CDNotificationCenter::defaultCenter()->removeObserver(&owner);
            std::exit(ok && initialised.load() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kite::test
