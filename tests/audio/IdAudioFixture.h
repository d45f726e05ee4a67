#pragma once

#include "kite/audio/AudioEngine.h"
#include "kite/audio/linux/AudioCache.h"
#include "kite/audio/linux/AudioEngineImpl.h"
#include "kite/audio/linux/AudioPlayer.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "tests/audio/AudioFixtures.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace kite::test {

using experimental::AudioCache;
using experimental::AudioEngine;
using experimental::AudioEngineImpl;
using experimental::AudioPlayer;
using experimental::AudioProfile;
using AudioState = AudioEngine::AudioState;

// A mono 44100 Hz 440 Hz WAV tone of `seconds`.
inline std::string wavTone(const std::string& name, double seconds, int channels = 1,
                           int rate = 44100, double hertz = 440.0)
{
    return writeSound(name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, rate,
                      sineFrames(seconds, rate, channels, hertz));
}

// Each test starts with no id-based engine, the standard limits and thresholds, and leaves none.
// Frames run in real time: the engine's poll and finish callbacks come with the scheduler's ticks.
class IdAudioTest : public testing::Test
{
public:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        AudioEngine::end();
        AudioEngine::setMaxAudioInstance(AudioEngine::kMaxInstancesLimit);
        AudioCache::setStreamingThresholdForTesting(0);
        AudioCache::delayDecodesForTesting(0.0);
        AudioPlayer::delayNextRefillForTesting(0.0);
        scheduler()->runQueuedFunctions();
    }

    static Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    static AudioEngineImpl* backEnd() { return AudioEngine::backEnd(); }

    // Ticks the scheduler about 60 times a second with the real time passed, until `condition`
    // holds or `seconds` pass; true when it held.
    static bool framesUntil(const std::function<bool()>& condition, double seconds = 2.0)
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        auto last = Clock::now();
        while (!condition())
        {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            const auto now = Clock::now();
            scheduler()->update(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return true;
    }

    static void runFrames(double seconds)
    {
        framesUntil([] { return false; }, seconds);
    }

    // Plays and waits until the id has left `Initializing`.
    static int playStarted(const std::string& path, bool loop = false, float volume = 1.0f,
                           const AudioProfile* profile = nullptr)
    {
        const int id = AudioEngine::play2d(path, loop, volume, profile);
        EXPECT_NE(id, AudioEngine::NO_AUDIO_ID) << path;
        EXPECT_TRUE(framesUntil([id] {
            return AudioEngine::getState(id) != AudioState::Initializing;
        })) << path;
        return id;
    }
};

} // namespace kite::test
