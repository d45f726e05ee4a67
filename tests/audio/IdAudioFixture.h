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
// The engine's poll and finish callbacks come with the scheduler's frames, which the tests run.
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

    // The frames run so far: the scheduler ticks 1/60 s each, so the poll (every 0.05 s) runs
    // every third frame.
    static int frames() { return s_frames; }

    // Runs one frame, about 1/60 s after the last so that the sounds, which play in real time,
    // keep pace with the frames.
    static void runFrame()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        scheduler()->update(1.0f / 60);
        ++s_frames;
    }

    static void runFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            runFrame();
    }

    // Runs frames until `condition` holds, for what waits on decoding and mixing threads, which a
    // loaded machine runs late: the limit is the outside-event limit, or ten times `quiet`.
    static bool framesUntil(const std::function<bool()>& condition, QuietTime quiet = {})
    {
        return waitUntil(condition, runFrame, quiet);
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

private:
    static inline int s_frames = 0;
};

} // namespace kite::test
