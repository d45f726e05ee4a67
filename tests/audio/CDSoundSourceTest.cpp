/*
 * Drives sound sources, the group that mutes and disables them, and the curves and modifiers that
 * change them over time, against a running audio engine. A source comes from the shared engine by
 * file name, and modifiers write to it when `modify` is called with a progress from 0 to 1.
 * Results are read both from the source and from OpenAL, because the two can differ on purpose.
 * Several tests end the engine while a source is still held, so the order of `end` and release
 * matters there. The last test listens to recorded output instead of reading properties.
 */
#include "kite/audio/CDAudioInterruptTargetGroup.h"
#include "kite/audio/CDFloatInterpolator.h"
#include "kite/audio/CDPropertyModifier.h"
#include "kite/audio/CDSoundSource.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/audio/linux/SimpleAudioEngine.h"
#include "tests/audio/AudioWaveFixture.h"

#include <cmath>
#include <set>
#include <vector>

namespace kite::test {
namespace {

using KiteAudio::CDAudioInterruptProtocol;
using KiteAudio::CDAudioInterruptTargetGroup;
using KiteAudio::CDFloatInterpolator;
using KiteAudio::CDSoundSource;
using Platform = KiteAudio::platform::SimpleAudioEngine;

class SoundSources : public AudioEngineTest
{
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        // One second of mono sound: the duration test expects this length, and the tone is long
        // enough to be still playing when a test checks `isPlaying` right after `play`.
        tone = writeSound("source-tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                          sineFrames(1.0, 44100, 1));
    }

    std::shared_ptr<CDSoundSource> source()
    {
        auto made = Platform::sharedEngine()->soundSourceForFile(tone);
        EXPECT_NE(made, nullptr);
        return made;
    }

    std::string tone;
};

TEST_F(SoundSources, AMutedSourceKeepsTheGainItIsGivenForItsUnmute)
{
    auto held = source();
    held->setGain(0.8f);
    held->setMute(true);
    // Read from OpenAL, not from the source: while muted, the device gain is 0 and the source's
    // own gain is the value waiting for the unmute.
    EXPECT_EQ(OpenALAdapter::gain(held->sourceId()), 0.0f);
    held->setGain(0.3f);
    EXPECT_FLOAT_EQ(held->gain(), 0.3f);
    held->setMute(false);
    EXPECT_FLOAT_EQ(OpenALAdapter::gain(held->sourceId()), 0.3f);
}

TEST_F(SoundSources, ADisabledSourceWasStoppedAndRefusesToPlay)
{
    auto held = source();
    ASSERT_TRUE(held->play());
    EXPECT_TRUE(held->isPlaying());
    held->setEnabled(false);
    EXPECT_FALSE(held->isPlaying());
    EXPECT_FALSE(held->play());
    // Enabling only lifts the refusal; the test calls `play` again to start the sound.
    held->setEnabled(true);
    EXPECT_TRUE(held->play());
    EXPECT_NEAR(held->durationInSeconds(), 1.0f, 1e-3);
}

TEST_F(SoundSources, EveryCallThatReachesTheSourceLeavesItsErrorInLastError)
{
    auto held = source();
    const int attached = held->soundId();
    EXPECT_GE(attached, 0);
    // Each call after a refused one: the refusal is recorded, and the next call clears it.
    const std::vector<FlagStep> calls = {
        {"a negative pitch", [&] { held->setPitch(-1.0f); }, true},
        {"reading the pitch", [&] { held->pitch(); }, false},
        {"a negative gain", [&] { held->setGain(-1.0f); }, true},
        {"looping on", [&] { held->setLooping(true); }, false},
        {"a negative pitch again", [&] { held->setPitch(-2.0f); }, true},
        {"reading looping", [&] { EXPECT_TRUE(held->looping()); }, false},
        {"looping off", [&] { held->setLooping(false); }, false},
        {"a negative pitch once more", [&] { held->setPitch(-3.0f); }, true},
        {"a stop", [&] { EXPECT_TRUE(held->stop()); }, false},
    };
    // The flag in each step is whether an error must stand after it, so a successful call has to
    // reset the error as well as a refused one set it.
    expectFlagAfterEachStep(calls, [&] { return held->lastError() != OpenALAdapter::NO_ERROR; });
    EXPECT_FALSE(held->looping());
    EXPECT_FALSE(OpenALAdapter::looping(held->sourceId()));

    // A sound id that has no buffer leaves the one attached.
    held->setSoundId(4000);
    EXPECT_EQ(held->soundId(), attached);
    KiteAudio::SimpleAudioEngine::end();
    EXPECT_FALSE(held->looping());
}

// A target that records what it is told.
struct Switch : CDAudioInterruptProtocol
{
    bool mute() const override { return muted; }
    void setMute(bool value) override { muted = value; }
    bool enabled() const override { return on; }
    void setEnabled(bool value) override { on = value; }
    // The defaults are the opposite of what the group sends below, so a changed value proves that
    // the group wrote it.
    bool muted = false;
    bool on = true;
};

TEST_F(SoundSources, AGroupGivesItsTargetsItsValuesWhenTheyJoinAndWhenTheyChange)
{
    CDAudioInterruptTargetGroup group;
    auto early = std::make_shared<Switch>();
    group.addAudioInterruptTarget(early);
    group.setMute(true);
    EXPECT_TRUE(early->muted);
    auto late = std::make_shared<Switch>();
    group.addAudioInterruptTarget(late);
    EXPECT_TRUE(late->muted);
    group.removeAudioInterruptTarget(early.get());
    group.setEnabled(false);
    EXPECT_FALSE(late->on);
    // The removed target keeps its own value, since the change came after it left; only `late` is
    // told.
    EXPECT_TRUE(early->on);
    // A real source as a member.
    auto held = source();
    group.addAudioInterruptTarget(held);
    EXPECT_TRUE(held->mute());
    // Refused because the group was disabled before this source joined, and joining passed that on
    // along with the mute.
    EXPECT_FALSE(held->play());
}

TEST_F(SoundSources, InterpolationCurves)
{
    struct Case
    {
        int type;
        float start, end, t, expected;
    };
    // SmoothStep is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. A rising Exponential at
    // 0.5 is 2^-5 - 0.001 = 0.03025, while a falling one has no 0.001 offset and gives 0.03125.
    // Progress past 1 gives the end value, and the unknown type 7 gives the end value at 1 but 0
    // before it.
    const std::vector<Case> cases = {
        {CDFloatInterpolator::Linear, 0.0f, 2.0f, 0.5f, 1.0f},
        {CDFloatInterpolator::SmoothStep, 0.0f, 2.0f, 0.5f, 1.0f},
        {CDFloatInterpolator::SmoothStep, 0.0f, 1.0f, 0.25f, 0.15625f},
        {CDFloatInterpolator::Exponential, 0.0f, 1.0f, 0.5f, 0.03025f},
        {CDFloatInterpolator::Exponential, 0.0f, 1.0f, 0.0f, 0.0f},
        {CDFloatInterpolator::Exponential, 1.0f, 0.0f, 0.5f, 1.0f - (1.0f - std::pow(2.0f, -5.0f))},
        {CDFloatInterpolator::Linear, 0.3f, 0.9f, 1.0f, 0.9f},
        {CDFloatInterpolator::SmoothStep, 0.3f, 0.9f, 1.5f, 0.9f},
        {CDFloatInterpolator::Exponential, 0.3f, 0.9f, 1.0f, 0.9f},
        {7, 0.3f, 0.9f, 1.0f, 0.9f},
        {7, 0.3f, 0.9f, 0.5f, 0.0f},
    };
    // The tolerance is tight enough to matter at progress 0: the rising Exponential formula alone
    // would give about -0.00002 there, so the start value itself must be returned.
    for (const Case& c : cases)
        EXPECT_NEAR(CDFloatInterpolator(c.type, c.start, c.end).interpolate(c.t), c.expected, 1e-6)
            << c.type << " " << c.start << ".." << c.end << " at " << c.t;
}

TEST_F(SoundSources, CompletingAFadeLeavesItsEndValueAndStopsOrPausesTheTarget)
{
    auto held = source();
    ASSERT_TRUE(held->play());
    KiteAudio::CDSoundSourceFader fader(held, CDFloatInterpolator::Linear, 1.0f, 0.2f);
    fader.setStopTargetWhenComplete(true);
    fader.modify(0.5f);
    // Halfway from 1.0 to 0.2 is 1.0 - 0.8 * 0.5 = 0.6, and the stop waits for progress 1.
    EXPECT_FLOAT_EQ(held->gain(), 0.6f);
    EXPECT_TRUE(held->isPlaying());
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(held->gain(), 0.2f);
    EXPECT_FALSE(held->isPlaying());

    fader.setEndValue(0.7f);
    EXPECT_EQ(fader.endValue(), 0.7f);
    EXPECT_EQ(fader.startValue(), 1.0f);

    // Background music: the long audio source is the audio manager's, which the pointer keeps.
    auto* front = KiteAudio::SimpleAudioEngine::getInstance();
    front->playBackgroundMusic(oggTone("source-music.ogg", 1.0).c_str(), true);
    auto manager = KiteAudio::CDAudioManager::sharedManager();
    // The aliasing constructor shares ownership of the manager while pointing at its music, so
    // dropping this pointer never deletes the music itself.
    std::shared_ptr<KiteAudio::CDLongAudioSource> music(manager, manager->backgroundMusic());
    ASSERT_TRUE(music->isPlaying());
    KiteAudio::CDLongAudioSourceFader musicFader(music, CDFloatInterpolator::Linear, 1.0f, 0.0f);
    musicFader.setStopTargetWhenComplete(true);
    musicFader.modify(1.0f);
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundSources, AModifierTakesNewEndsAndANewCurveBeforeItRuns)
{
    CDFloatInterpolator interpolator(CDFloatInterpolator::Linear, 0.0f, 1.0f);
    interpolator.setStart(0.5f);
    interpolator.setInterpolationType(CDFloatInterpolator::SmoothStep);
    EXPECT_EQ(interpolator.start(), 0.5f);
    EXPECT_EQ(interpolator.end(), 1.0f);
    EXPECT_EQ(interpolator.interpolationType(), CDFloatInterpolator::SmoothStep);
    // SmoothStep at 0.25 covers 0.15625 of the 0.5 span: 0.5 + 0.078125 = 0.578125.
    EXPECT_FLOAT_EQ(interpolator.interpolate(0.25f), 0.5f + 0.5f * 0.15625f);

    auto held = source();
    KiteAudio::CDSoundSourcePitchBender bender(held, CDFloatInterpolator::Linear, 1.0f, 2.0f);
    EXPECT_FALSE(bender.stopTargetWhenComplete());
    EXPECT_EQ(bender.interpolationType(), CDFloatInterpolator::Linear);
    bender.setStartValue(0.5f);
    bender.setInterpolationType(CDFloatInterpolator::SmoothStep);
    EXPECT_EQ(bender.startValue(), 0.5f);
    EXPECT_EQ(bender.interpolationType(), CDFloatInterpolator::SmoothStep);
    // The interpolator follows both: from the new start, along the new curve.
    const struct
    {
        // The span is now 1.5, from 0.5 to 2.0, so a progress of 0.25 gives 0.734375; the old
        // start of 1.0 would give 1.15625.
        float t, pitch;
    } steps[] = {{0.0f, 0.5f}, {0.25f, 0.5f + 1.5f * 0.15625f}, {0.5f, 1.25f}, {1.0f, 2.0f}};
    for (const auto& step : steps)
    {
        bender.modify(step.t);
        EXPECT_NEAR(held->pitch(), step.pitch, 1e-5) << step.t;
    }
    bender.setStopTargetWhenComplete(true);
    EXPECT_TRUE(bender.stopTargetWhenComplete());
}

TEST_F(SoundSources, AHeldSourceIsSkippedByEffectsUntilItIsReleased)
{
    auto held = source();
    // Kept as a number because the source object is gone by the time the last check needs it.
    const unsigned name = held->sourceId();
    std::set<unsigned> used;
    for (int i = 0; i < 31; ++i)
        used.insert(Platform::sharedEngine()->playEffect(tone, false));
    EXPECT_EQ(used.count(name), 0u);
    // A set drops repeats, so 31 entries mean that no two effects shared a source.
    EXPECT_EQ(used.size(), 31u);
    held.reset();
    used.clear();
    for (int i = 0; i < 32; ++i)
        used.insert(Platform::sharedEngine()->playEffect(tone, false));
    // With the source released, 32 effects must come round to it at least once.
    EXPECT_EQ(used.count(name), 1u);
}

TEST_F(SoundSources, ASourceOutlivingItsEngineAnswersNothingAndReleasesQuietly)
{
    auto held = source();
    ASSERT_TRUE(held->play());
    KiteAudio::SimpleAudioEngine::end();
    EXPECT_FALSE(held->play());
    EXPECT_FALSE(held->stop());
    EXPECT_FALSE(held->isPlaying());
    EXPECT_EQ(held->gain(), 0.0f);
    EXPECT_EQ(held->durationInSeconds(), 0.0f);
    // Nothing to compare here: the setters and the release must simply be harmless once the engine
    // has ended.
    held->setPitch(2.0f);
    held->setSoundId(0);
    held.reset();
    EXPECT_EQ(Platform::sharedEngine()->soundSourceForFile("source-missing.wav"), nullptr);
}

// Gives the recording test a suite name of its own on the `AudioWave` fixture.
class AudioWaveSoundSource : public AudioWave
{};

TEST_F(AudioWaveSoundSource, PitchAndPanChangeWhatIsHeard)
{
    // Declared outside the lambdas so that the source is not released as soon as a lambda returns,
    // with its sound just started.
    std::shared_ptr<CDSoundSource> held;
    const Recording bent = record([&] {
        held = Platform::sharedEngine()->soundSourceForFile(tone);
        ASSERT_NE(held, nullptr);
        KiteAudio::CDSoundSourcePitchBender bender(held, CDFloatInterpolator::Linear, 1.0f, 2.0f);
        // Completes the bend before `play`, so the whole sound runs at double pitch: twice the
        // frequency and half the length.
        bender.modify(1.0f);
        held->play();
    });
    EXPECT_NEAR(bent.hertz, 880.0, 10.0);
    EXPECT_NEAR(bent.seconds, 0.1, 0.02);

    const Recording panned = record([&] {
        held = Platform::sharedEngine()->soundSourceForFile(tone);
        ASSERT_NE(held, nullptr);
        KiteAudio::CDSoundSourcePanner panner(held, CDFloatInterpolator::Linear, 0.0f, -1.0f);
        panner.modify(1.0f);
        EXPECT_FLOAT_EQ(panner.targetProperty(), -1.0f);
        held->play();
    });
    // A pan of -1 is fully left; comparing the two channels avoids depending on the absolute
    // loudness.
    EXPECT_GT(panned.leftRms, 2.0 * panned.rightRms);
}

} // namespace
} // namespace kite::test
