/*
 * Records single effects and checks their pitch, length, level and side in the mix. Each `record`
 * call plays on a device of its own and closes it, so a test can compare several recordings
 * although they all go to the same file. Levels are compared as ratios to a full-volume recording,
 * which keeps the checks independent of the absolute loudness of the mix.
 */
#include "kite/audio/SimpleAudioEngine.h"

#include "tests/audio/AudioWaveFixture.h"

namespace kite::test {
namespace {

TEST_F(AudioWave, OneToneBetweenSilences)
{
    const Recording r = record([this]() { Front::getInstance()->playEffect(tone.c_str()); });
    EXPECT_NEAR(r.hertz, 440.0, 10.0);
    EXPECT_NEAR(r.seconds, 0.2, 0.05);
}

TEST_F(AudioWave, VolumeAndGainHalveTheLevel)
{
    const Recording full = record([this]() { Front::getInstance()->playEffect(tone.c_str()); });
    const Recording volume = record([this]() {
        Front::getInstance()->setEffectsVolume(0.5f);
        Front::getInstance()->playEffect(tone.c_str());
    });
    const Recording gain = record(
        [this]() { Front::getInstance()->playEffect(tone.c_str(), false, 1.0f, 0.0f, 0.5f); });
    ASSERT_GT(totalRms(full), 0.0);
    // The root mean square grows in step with the amplitude, so half the volume must give half the
    // figure, not a quarter.
    EXPECT_NEAR(totalRms(volume) / totalRms(full), 0.5, 0.05);
    EXPECT_NEAR(totalRms(gain) / totalRms(full), 0.5, 0.05);
}

TEST_F(AudioWave, PanPlacesMonoEffectsOnOneSide)
{
    const Recording left =
        record([this]() { Front::getInstance()->playEffect(tone.c_str(), false, 1.0f, -1.0f); });
    const Recording right =
        record([this]() { Front::getInstance()->playEffect(tone.c_str(), false, 1.0f, 1.0f); });
    ASSERT_GT(left.leftRms, 0.0);
    ASSERT_GT(right.rightRms, 0.0);
    // A hundredth of the other side's level is the most that may spill over.
    EXPECT_LT(left.rightRms, 0.01 * left.leftRms);
    EXPECT_LT(right.leftRms, 0.01 * right.rightRms);
}

TEST_F(AudioWave, StoppedLoopSoundsUntilStopped)
{
    MixMoment played, stopped;
    const Recording r = record(
        [&]() {
            OpenALAdapter::Device* device = simpleEngineDevice();
            // Declared outside the timed call because the stop needs the id that the play returns.
            unsigned id = 0;
            played = mixMoment(
                device, [&]() { id = Front::getInstance()->playEffect(tone.c_str(), true); });
            // The tone lasts only 0.2 s, so sound up to the stop at 0.3 s proves that it loops.
            ASSERT_TRUE(mixUntil(device, played.to + 0.3));
            stopped = mixMoment(device, [&]() { Front::getInstance()->stopEffect(id); });
        },
        0.2);
    // About 0.3 s: as long as the device mixed from the play to the stop.
    EXPECT_NEAR(r.seconds, mixedBetween(played, stopped),
                0.05 + mixedBetweenUncertainty(played, stopped));
}

TEST_F(AudioWave, PlaysAgainOnANewDeviceAfterEnd)
{
    // This result is dropped: the run only opens and closes a first device, and the next one
    // overwrites its recording.
    record([this]() { Front::getInstance()->playEffect(tone.c_str()); });
    const Recording again = record([this]() { Front::getInstance()->playEffect(tone.c_str()); });
    EXPECT_NEAR(again.hertz, 440.0, 10.0);
    EXPECT_NEAR(again.seconds, 0.2, 0.05);
}

} // namespace
} // namespace kite::test
