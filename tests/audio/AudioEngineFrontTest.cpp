/*
 * Exercises the static AudioEngine calls that work on audio ids: the limits on live ids, profiles,
 * volumes, durations, uncaching and shutdown. A test plays generated tones through play2d, checks
 * whether it got an id or NO_AUDIO_ID, then asks the engine about that id or searches the captured
 * log for the reason. Where an id has to start or finish first, the test runs frames until its
 * state changes.
 */
#include "kite/runtime/Utils.h"
#include "tests/audio/IdAudioFixture.h"
#include "tests/support/LogCapture.h"

#include <vector>

namespace kite::test {
namespace {

class AudioEngineFront : public IdAudioTest
{
protected:
    void SetUp() override
    {
        IdAudioTest::SetUp();
        // Two seconds keeps an id live while a test checks a limit; the 0.15 s tone ends soon
        // enough to wait for.
        longTone = wavTone("front-long.wav", 2.0);
        shortTone = wavTone("front-short.wav", 0.15);
    }

    std::string longTone;
    std::string shortTone;
};

TEST_F(AudioEngineFront, TheEngineLimitRefusesThe33rdLiveIdAndItsSetterTakesOnly1To32)
{
    // Has to exist before the refused play, or the line that play logs would be missed.
    LogCapture log;
    // No frames run in this loop, so the ids stay live and add up to exactly 32. ASSERT stops the
    // test at the first refusal, since the next check means nothing with fewer.
    for (int i = 0; i < 32; ++i)
        ASSERT_NE(AudioEngine::play2d(longTone), AudioEngine::NO_AUDIO_ID) << i;
    EXPECT_EQ(AudioEngine::play2d(longTone), AudioEngine::NO_AUDIO_ID);
    EXPECT_TRUE(
        log.contains("Fail to play " + longTone + " cause by limited max instance of AudioEngine"));

    // 0 and 33 sit just outside the range 1 to 32. Reading the limit back shows that a refused
    // value leaves it at 32.
    for (int refused : {0, 33, -1})
    {
        EXPECT_FALSE(AudioEngine::setMaxAudioInstance(refused)) << refused;
        EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 32);
    }
    // Accepted although 32 ids are live: the setter checks the range, not how many ids already
    // exist.
    EXPECT_TRUE(AudioEngine::setMaxAudioInstance(1));
    EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 1);
}

TEST_F(AudioEngineFront, AProfileLimitsItsLiveIdsUntilOneFinishes)
{
    LogCapture log;
    AudioProfile two;
    two.name = "front-two";
    two.maxInstances = 2;
    // This short tone and the long one after it fill both places, so the third play is refused far
    // below the engine's own limit of 32.
    const int quick = AudioEngine::play2d(shortTone, false, 1.0f, &two);
    ASSERT_NE(quick, AudioEngine::NO_AUDIO_ID);
    ASSERT_NE(AudioEngine::play2d(longTone, false, 1.0f, &two), AudioEngine::NO_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(longTone, false, 1.0f, &two), AudioEngine::NO_AUDIO_ID);
    EXPECT_TRUE(log.contains("Fail to play " + longTone
                             + " cause by limited max instance of AudioProfile"));

    // A finished id reads as Error, the same answer an unknown id gets. By then its place in the
    // profile is free again.
    ASSERT_TRUE(framesUntil([quick] { return AudioEngine::getState(quick) == AudioState::Error; }));
    EXPECT_NE(AudioEngine::play2d(longTone, false, 1.0f, &two), AudioEngine::NO_AUDIO_ID);
}

TEST_F(AudioEngineFront, AProfileMinimumDelayRefusesOnlyPlaysThatComeTooSoon)
{
    LogCapture log;
    AudioProfile spaced;
    spaced.name = "front-spaced";
    spaced.minDelay = 0.5;
    // The first play is never refused by the delay.
    ASSERT_NE(AudioEngine::play2d(longTone, false, 1.0f, &spaced), AudioEngine::NO_AUDIO_ID);
    // Read after play2d has returned, so it is no earlier than the engine's own time for that
    // play, and a wait counted from here cannot end too soon.
    const double firstPlayed = utils::gettime();
    // At once, well inside the delay.
    EXPECT_EQ(AudioEngine::play2d(longTone, false, 1.0f, &spaced), AudioEngine::NO_AUDIO_ID);
    EXPECT_TRUE(log.contains("Fail to play " + longTone + " cause by limited minimum delay"));
    // The delay runs on the wall clock, as the engine reads it: the test waits until it has passed
    // there.
    ASSERT_TRUE(waitUntil([&] { return utils::gettime() - firstPlayed > spaced.minDelay; }));
    EXPECT_NE(AudioEngine::play2d(longTone, false, 1.0f, &spaced), AudioEngine::NO_AUDIO_ID);
}

TEST_F(AudioEngineFront, PlaysWithoutAProfileFollowTheDefaultProfileOnlyOnceItExists)
{
    // Must come before getDefaultProfile, which creates the profile that later plays without one
    // fall under.
    const int before = AudioEngine::play2d(longTone);
    EXPECT_EQ(AudioEngine::getProfile(before), nullptr);

    AudioProfile* defaults = AudioEngine::getDefaultProfile();
    EXPECT_EQ(defaults, AudioEngine::getDefaultProfile());
    EXPECT_EQ(defaults->name, "");
    EXPECT_EQ(defaults->maxInstances, 0u);
    EXPECT_EQ(defaults->minDelay, 0.0);
    // Writing through the returned pointer changes the engine's own profile, so the plays below
    // obey the limit without passing it.
    defaults->maxInstances = 1;
    // Gets an id although the first one is still live: that one was played without a profile and
    // does not count towards the limit of 1.
    const int counted = AudioEngine::play2d(longTone);
    ASSERT_NE(counted, AudioEngine::NO_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getProfile(counted), defaults);
    EXPECT_EQ(AudioEngine::play2d(longTone, false, 1.0f, defaults), AudioEngine::NO_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(longTone), AudioEngine::NO_AUDIO_ID);
}

TEST_F(AudioEngineFront, AnotherProfileObjectOfTheSameNameReplacesTheStoredLimits)
{
    AudioProfile strict;
    strict.name = "front-hits";
    strict.maxInstances = 1;
    ASSERT_NE(AudioEngine::play2d(longTone, false, 1.0f, &strict), AudioEngine::NO_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(longTone, false, 1.0f, &strict), AudioEngine::NO_AUDIO_ID);

    // Same name, different object. With one id live under the name, the old limit of 1 refused a
    // second play; the new limit of 3 admits it.
    AudioProfile relaxed = strict;
    relaxed.maxInstances = 3;
    relaxed.minDelay = 0.0001;
    EXPECT_NE(AudioEngine::play2d(longTone, false, 1.0f, &relaxed), AudioEngine::NO_AUDIO_ID);
    AudioProfile* stored = AudioEngine::getProfile("front-hits");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->maxInstances, 3u);
    EXPECT_EQ(stored->minDelay, 0.0001);
    EXPECT_EQ(AudioEngine::getProfile("front-none"), nullptr);
}

TEST_F(AudioEngineFront, VolumesAreClampedAndUnknownIdsAnswerWithTheirLogLines)
{
    // Volumes are held to 0 to 1, both here and in setVolume: 3 becomes 1, and -1 becomes 0.
    const int id = AudioEngine::play2d(longTone, false, 3.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 1.0f);
    AudioEngine::setVolume(id, -1.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);

    LogCapture log;
    EXPECT_EQ(AudioEngine::getVolume(12345), 0.0f);
    EXPECT_FALSE(AudioEngine::isLoop(12345));
    EXPECT_TRUE(log.contains("AudioEngine::getVolume-->The audio instance 12345 is non-existent"));
    EXPECT_TRUE(log.contains("AudioEngine::isLoop-->The audio instance 12345 is non-existent"));
    // The other getters answer quietly.
    EXPECT_EQ(AudioEngine::getState(12345), AudioState::Error);
    EXPECT_EQ(AudioEngine::getDuration(12345), AudioEngine::UNKNOWN_TIME);
    EXPECT_EQ(AudioEngine::getCurrentTime(12345), 0.0f);
    EXPECT_FALSE(AudioEngine::setCurrentTime(12345, 0.1f));
    EXPECT_EQ(AudioEngine::getProfile(12345), nullptr);
}

TEST_F(AudioEngineFront, TheDurationIsAskedOnceTheIdPlaysAndThenCached)
{
    // Holds the decoding back so that the id is still Initializing for the checks that follow.
    AudioCache::delayDecodesForTesting(0.1);
    const int id = AudioEngine::play2d(wavTone("front-duration.wav", 1.5));
    ASSERT_EQ(AudioEngine::getState(id), AudioState::Initializing);
    // The counter is compared with this starting value. Asking before the id plays leaves it
    // unchanged; the two calls once it plays raise it by one, as the second is answered from the
    // cached value.
    const int asked = AudioEngineImpl::durationQueries();
    EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::UNKNOWN_TIME);
    EXPECT_EQ(AudioEngineImpl::durationQueries(), asked);
    // Neither pause nor resume acts on an id that has not started.
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Initializing);

    ASSERT_TRUE(framesUntil([id] { return AudioEngine::getState(id) == AudioState::Playing; }));
    EXPECT_NEAR(AudioEngine::getDuration(id), 1.5f, 1e-4);
    EXPECT_NEAR(AudioEngine::getDuration(id), 1.5f, 1e-4);
    EXPECT_EQ(AudioEngineImpl::durationQueries(), asked + 1);

    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
}

TEST_F(AudioEngineFront, UncachingStopsEveryIdOfThePathAndTheNextPlayDecodesAgain)
{
    const int first = playStarted(longTone);
    const int second = AudioEngine::play2d(longTone);
    // Loops, because the short tone could otherwise end by itself and read as Error, which would
    // look as if uncache had stopped it.
    const int other = playStarted(shortTone, true);
    // Taken after all three plays, so only a decode caused by the play after uncache can raise it.
    const int decodes = AudioCache::decodeCount();
    AudioEngine::uncache(longTone);
    EXPECT_EQ(AudioEngine::getState(first), AudioState::Error);
    EXPECT_EQ(AudioEngine::getState(second), AudioState::Error);
    EXPECT_NE(AudioEngine::getState(other), AudioState::Error);
    EXPECT_EQ(backEnd()->cacheForPath(longTone), nullptr);

    playStarted(longTone);
    EXPECT_EQ(AudioCache::decodeCount(), decodes + 1);
}

TEST_F(AudioEngineFront, StopAllForgetsTheIdsButKeepsTheProfiles)
{
    AudioProfile solo;
    solo.name = "front-solo";
    // With a limit of 1, the last play gets an id only if stopAll has also released the stopped
    // id's place in the profile.
    solo.maxInstances = 1;
    const int id = AudioEngine::play2d(longTone, false, 1.0f, &solo);
    AudioEngine::getDefaultProfile();
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
    ASSERT_NE(AudioEngine::getProfile("front-solo"), nullptr);
    EXPECT_NE(AudioEngine::play2d(longTone, false, 1.0f, &solo), AudioEngine::NO_AUDIO_ID);
}

TEST_F(AudioEngineFront, AfterEndEarlierIdsAreUnknownAndTheEngineStartsAgain)
{
    // Loops, so that only end() can be what makes the id unknown.
    const int id = playStarted(longTone, true);
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::backEnd(), nullptr);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
    // These calls run with no back end. They have no result to check: the test is that they return
    // and that the engine can still start afterwards.
    AudioEngine::setVolume(id, 0.5f);
    AudioEngine::setLoop(id, false);
    AudioEngine::pause(id);
    AudioEngine::stop(id);
    AudioEngine::uncache(longTone);
    AudioEngine::stopAll();
    EXPECT_TRUE(AudioEngine::lazyInit());
    EXPECT_NE(AudioEngine::play2d(longTone), AudioEngine::NO_AUDIO_ID);
}

TEST_F(AudioEngineFront, AMissingFileGetsNoId)
{
    LogCapture log;
    // The name is passed without writing a file first. The caller gets the same NO_AUDIO_ID as
    // from a reached limit, so the return value alone does not tell the two apart.
    EXPECT_EQ(AudioEngine::play2d("front-missing.wav"), AudioEngine::NO_AUDIO_ID);
    EXPECT_EQ(log.text(), "");
}

} // namespace
} // namespace kite::test
