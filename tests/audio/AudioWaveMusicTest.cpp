/*
 * Checks background music in the recorded mix: its length, its loop seam, its pauses, its volume
 * beside the effects, and when its completion listener is called. The tests hand their playing to
 * `record`, which runs it, lets the device mix on, ends the engine and returns the figures
 * measured from the file. Whatever must be seen while the music plays is therefore checked inside
 * the lambda, and whatever concerns the sound is checked after `record` returns.
 */
#include "kite/audio/CDAudioManager.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "tests/audio/AudioWaveFixture.h"

namespace kite::test {
namespace {

// The background music as it reaches the wave writer.
class AudioWaveMusic : public AudioWave
{
protected:
    void SetUp() override
    {
        AudioWave::SetUp();
        // A quarter of a second is short enough for one second of looping to pass the seam between
        // end and start several times.
        music = oggTone("wave-music.ogg", 0.25);
    }

    std::string music;
};

TEST_F(AudioWaveMusic, OpeningTheMusicKeepsWhatTheDeviceMixedBefore)
{
    const Recording r = record([this]() {
        Front::getInstance()->playEffect(tone.c_str());
        ASSERT_TRUE(mixFor(simpleEngineDevice(), 0.05));
        // Every device opened starts the recording over, so if this call opened a new one, the
        // part of the tone already mixed would be lost and the length below would come out short.
        Front::getInstance()->preloadBackgroundMusic(music.c_str());
    });
    EXPECT_NEAR(r.seconds, 0.2, 0.05);
}

TEST_F(AudioWaveMusic, LoopingMusicSoundsWithoutAGap)
{
    bool playingAllAlong = true;
    const Recording r = record(
        [&]() {
            OpenALAdapter::Device* device = simpleEngineDevice();
            Front::getInstance()->playBackgroundMusic(music.c_str(), true);
            // A second of the mix, watching the music's state all along.
            const double end = mixed(device) + 1.0;
            ASSERT_TRUE(waitUntil([&]() {
                // Once false it stays false, so a brief drop at a loop seam is caught even if the
                // music reports playing again at the next look.
                playingAllAlong =
                    playingAllAlong && Front::getInstance()->isBackgroundMusicPlaying();
                return mixed(device) >= end;
            }));
        },
        0.0);
    EXPECT_TRUE(playingAllAlong);
    EXPECT_NEAR(r.hertz, 440.0, 10.0);
    EXPECT_GT(r.seconds, 0.95);
    // 2 ms are about 88 frames, far longer than a 440 Hz tone stays near zero at a crossing, so
    // only a real silence can reach it.
    EXPECT_LT(r.longestGap, 0.002);
}

TEST_F(AudioWaveMusic, MusicPlayedOnceEndsAndTellsTheListenerInAFrame)
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The count is of repeats after the first pass: 0 plays 0.25 s once, and 2 plays it three
    // times, 0.75 s.
    const struct
    {
        long loops;
        double seconds;
    } cases[] = {{0, 0.25}, {2, 0.75}};
    for (const auto& c : cases)
    {
        int heard = 0;
        const Recording r = record([&]() {
            Front::getInstance();
            auto manager = KiteAudio::CDAudioManager::sharedManager();
            manager->setBackgroundMusicCompletionListener([&]() { ++heard; });
            Front::getInstance()->playBackgroundMusic(music.c_str());
            manager->backgroundMusic()->setNumberOfLoops(c.loops);
            EXPECT_TRUE(
                waitUntil([]() { return !Front::getInstance()->isBackgroundMusicPlaying(); }));
            // The music has already stopped here, yet the listener must not have been called; the
            // scheduler's next update delivers the call.
            EXPECT_EQ(heard, 0);
            scheduler->update(1.0f / 60);
            EXPECT_EQ(heard, 1);
        });
        EXPECT_NEAR(r.seconds, c.seconds, 0.05) << c.loops;
        // Still one after the engine has ended: closing it must not notify a second time.
        EXPECT_EQ(heard, 1);
    }
}

TEST_F(AudioWaveMusic, PausedMusicIsSilentAndResumesWhereItWas)
{
    // A second of music, so that the pause comes while it plays even when the test's thread runs
    // late.
    const std::string longMusic = oggTone("wave-music-long.ogg", 1.0);
    MixMoment paused, resumed;
    // The 1.5 s mixed after the resume outlast the roughly 0.88 s of music still to play, so the
    // recording holds its end.
    const Recording r = record(
        [&]() {
            OpenALAdapter::Device* device = simpleEngineDevice();
            Front::getInstance()->playBackgroundMusic(longMusic.c_str());
            ASSERT_TRUE(mixFor(device, 0.12));
            paused = mixMoment(device, []() { Front::getInstance()->pauseBackgroundMusic(); });
            ASSERT_TRUE(mixUntil(device, paused.to + 0.3));
            resumed = mixMoment(device, []() { Front::getInstance()->resumeBackgroundMusic(); });
        },
        1.5);
    // About 0.3 s: as long as the device mixed from the pause to the resume.
    EXPECT_NEAR(r.longestGap, mixedBetween(paused, resumed),
                0.05 + mixedBetweenUncertainty(paused, resumed));
    // Without the gap exactly the file's second must remain. Music that started over on resuming
    // would give about 0.12 + 1.0 = 1.12 s and fail.
    EXPECT_NEAR(r.seconds - r.longestGap, 1.0, 0.05);
}

TEST_F(AudioWaveMusic, MusicAndEffectsKeepTheirOwnVolumes)
{
    const auto playMusic = [this]() { Front::getInstance()->playBackgroundMusic(music.c_str()); };
    const Recording full = record(playMusic);
    const Recording effectsSilenced = record([&]() {
        Front::getInstance()->setEffectsVolume(0.0f);
        playMusic();
    });
    const Recording half = record([&]() {
        Front::getInstance()->setBackgroundMusicVolume(0.5f);
        playMusic();
    });
    ASSERT_GT(totalRms(full), 0.0);
    EXPECT_NEAR(totalRms(effectsSilenced) / totalRms(full), 1.0, 0.1);
    EXPECT_NEAR(totalRms(half) / totalRms(full), 0.5, 0.05);

    const auto playEffect = [this]() { Front::getInstance()->playEffect(tone.c_str()); };
    // This relies on the effects volume of 0 set in an earlier recording not outlasting the end of
    // that engine; otherwise the tone would be silent and the check below would stop the test.
    const Recording effect = record(playEffect);
    const Recording effectBesideQuietMusic = record([&]() {
        Front::getInstance()->setBackgroundMusicVolume(0.5f);
        playEffect();
    });
    ASSERT_GT(totalRms(effect), 0.0);
    EXPECT_NEAR(totalRms(effectBesideQuietMusic) / totalRms(effect), 1.0, 0.1);
}

} // namespace
} // namespace kite::test
