#pragma once

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/audio/linux/SimpleAudioEngine.h"
#include "tests/support/TemporaryPath.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kite::test {

// Interleaved 16-bit frames of a sine tone on every channel.
inline std::vector<short> sineFrames(double seconds, int rate, int channels, double hertz = 440.0,
                                     double amplitude = 0.5)
{
    const int frames = static_cast<int>(std::lround(seconds * rate));
    std::vector<short> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
    {
        const double value = amplitude * std::sin(2.0 * M_PI * hertz * i / rate);
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                static_cast<short>(std::lround(value * 32767.0));
    }
    return samples;
}

// Writes `samples` (interleaved 16-bit) through libsndfile in `format` to the temporary path of
// `name`, and returns that path.
inline std::string writeSound(const std::string& name, int format, int channels, int rate,
                              const std::vector<short>& samples)
{
    const std::string path = temporaryPath(name);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << name << ": " << sf_strerror(nullptr);
    if (file == nullptr)
        return path;
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
    return path;
}

// A mono 44100 Hz, 440 Hz Ogg Vorbis tone of `seconds`, written once per name.
inline std::string oggTone(const std::string& name, double seconds)
{
    return writeSound(name, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100,
                      sineFrames(seconds, 44100, 1));
}

inline void sleepFor(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// How much `device` has mixed, in seconds: the clock its sounds, and a recording of them, follow.
inline double mixed(OpenALAdapter::Device* device)
{
    return OpenALAdapter::mixedSeconds(device);
}

// Waits until `device` has mixed up to `seconds` on its own clock. Sounds go on in real time, so a
// test waits for their mix, never for its own clock: a loaded machine delays the test's thread
// and the mixer differently. The limit, the outside-event limit and at least ten times the wait,
// only ends a test whose device stopped mixing.
inline bool mixUntil(OpenALAdapter::Device* device, double seconds)
{
    const QuietTime wait{std::chrono::duration<double>(seconds - mixed(device))};
    return waitUntil([device, seconds] { return mixed(device) >= seconds; }, {}, wait);
}

// Waits until `device` has mixed `seconds` more.
inline bool mixFor(OpenALAdapter::Device* device, double seconds)
{
    return mixUntil(device, mixed(device) + seconds);
}

// The device the simple engine's effects, music and movies play on, made with the engine when
// there is none.
inline OpenALAdapter::Device* simpleEngineDevice()
{
    KiteAudio::platform::SimpleAudioEngine::sharedEngine();
    return KiteAudio::CDAudioManager::sharedManager()->soundEngine()->openALDevice();
}

// One step of a table test: what it does, and what the flag the test watches should be after it.
struct FlagStep
{
    const char* name;
    std::function<void()> run;
    bool expected;
};

// Runs the steps in order, checking `flag()` after each.
inline void expectFlagAfterEachStep(const std::vector<FlagStep>& steps,
                                    const std::function<bool()>& flag)
{
    for (const FlagStep& step : steps)
    {
        step.run();
        EXPECT_EQ(flag(), step.expected) << step.name;
    }
}

// Starts each test with no audio engine and leaves none behind.
class AudioEngineTest : public testing::Test
{
protected:
    void SetUp() override { KiteAudio::SimpleAudioEngine::end(); }
    void TearDown() override { KiteAudio::SimpleAudioEngine::end(); }
};

} // namespace kite::test
