#pragma once

#include "kite/audio/SimpleAudioEngine.h"
#include "tests/audio/AudioFixtures.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

// Tests of this fixture run with OpenAL Soft's wave writer as the output device (its configuration
// comes from the test's environment): every device opened rewrites one WAV file with the real-time
// mix, complete once the device closes. The recording follows the device's clock, frame for frame,
// so the tests time what they do by that clock (`mixed`, `mixFor`), never by their own.
namespace kite::test {

using Front = KiteAudio::SimpleAudioEngine;

struct Recording
{
    double seconds = 0.0; // between the first and the last sample above silence
    double hertz = 0.0;
    double leftRms = 0.0;
    double rightRms = 0.0;
    // The longest run of near-silent samples (|x| < 1e-3 on both sides) inside that span.
    double longestGap = 0.0;
};

// When a call took effect in a device's mix, as near as the device's clock can tell: it reads `from`
// before the call and `to` after it, and the call acts on the next period the device mixes.
struct MixMoment
{
    double from = 0.0;
    double to = 0.0;
};

inline MixMoment mixMoment(OpenALAdapter::Device* device, const std::function<void()>& call)
{
    MixMoment moment;
    moment.from = mixed(device);
    call();
    moment.to = mixed(device);
    return moment;
}

// The mix between two moments, and how far it may be off: the time each call took in the mix.
inline double mixedBetween(const MixMoment& first, const MixMoment& second)
{
    return (second.from + second.to - first.from - first.to) / 2;
}

inline double mixedBetweenUncertainty(const MixMoment& first, const MixMoment& second)
{
    return (second.to - second.from + first.to - first.from) / 2;
}

// The loudness (root mean square over both channels) of a recorded mix between two times, in
// seconds from its start; 0 for a span outside it or an unreadable file.
inline double waveRms(const std::string& path, double from, double to)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return 0.0;
    std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    const sf_count_t first = std::max<sf_count_t>(0, std::llround(from * info.samplerate));
    const sf_count_t last = std::min<sf_count_t>(info.frames, std::llround(to * info.samplerate));
    if (last <= first)
        return 0.0;
    double sum = 0.0;
    for (size_t i = size_t(first) * info.channels; i < size_t(last) * info.channels; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double((last - first) * info.channels));
}

// The loudest `window`-second stretch between `from` and `to`, in steps of 20 ms: where a sound
// lands in the recording when the writer's clock and the test's drift apart under load.
inline double loudestRms(const std::string& path, double from, double to, double window)
{
    double loudest = 0.0;
    for (double start = std::max(0.0, from); start + window <= to + 1e-9; start += 0.02)
        loudest = std::max(loudest, waveRms(path, start, start + window));
    return loudest;
}

class AudioWave : public AudioEngineTest
{
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        const char* file = getenv("KITE_AUDIO_WAVE_FILE");
        ASSERT_NE(file, nullptr) << "run through ctest: the wave writer is configured there";
        waveFile = file;
        tone = writeSound("wave-tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                          sineFrames(0.2, 44100, 1));
    }

    // Runs `play` (which opens the device), lets the device mix `seconds` more, closes it and
    // reads what it wrote.
    Recording record(const std::function<void()>& play, double seconds = 0.5)
    {
        play();
        EXPECT_TRUE(mixFor(simpleEngineDevice(), seconds));
        Front::end();
        return analyse();
    }

    Recording analyse()
    {
        SF_INFO info{};
        SNDFILE* file = sf_open(waveFile.c_str(), SFM_READ, &info);
        EXPECT_NE(file, nullptr);
        Recording result;
        if (file == nullptr)
            return result;
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.samplerate, 44100);
        std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);

        const float silence = 0.01f;
        sf_count_t first = -1, last = -1;
        for (sf_count_t i = 0; i < info.frames; ++i)
            if (std::fabs(samples[2 * i]) > silence || std::fabs(samples[2 * i + 1]) > silence)
            {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (first < 0)
            return result;
        sf_count_t quietRun = 0, longestQuietRun = 0;
        for (sf_count_t i = first; i <= last; ++i)
        {
            const bool quiet =
                std::fabs(samples[2 * i]) < 1e-3f && std::fabs(samples[2 * i + 1]) < 1e-3f;
            quietRun = quiet ? quietRun + 1 : 0;
            longestQuietRun = std::max(longestQuietRun, quietRun);
        }
        result.longestGap = double(longestQuietRun) / info.samplerate;
        int crossings = 0;
        double left = 0.0, right = 0.0;
        for (sf_count_t i = first; i <= last; ++i)
        {
            const float l = samples[2 * i], r = samples[2 * i + 1];
            const float mono = std::fabs(l) > std::fabs(r) ? l : r;
            const float previous =
                i > first ? (std::fabs(samples[2 * i - 2]) > std::fabs(samples[2 * i - 1])
                                 ? samples[2 * i - 2]
                                 : samples[2 * i - 1])
                          : mono;
            if ((previous < 0.0f) != (mono < 0.0f))
                ++crossings;
            left += double(l) * l;
            right += double(r) * r;
        }
        const double frames = double(last - first + 1);
        result.seconds = frames / info.samplerate;
        result.hertz = crossings / 2.0 / result.seconds;
        result.leftRms = std::sqrt(left / frames);
        result.rightRms = std::sqrt(right / frames);
        return result;
    }

    double totalRms(const Recording& r) const
    {
        return std::sqrt(r.leftRms * r.leftRms + r.rightRms * r.rightRms);
    }

    std::string waveFile;
    std::string tone;
};

} // namespace kite::test
