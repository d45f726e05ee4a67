#include "kite/audio/linux/CDAudioSession.h"
#include "tests/audio/AudioWaveFixture.h"
#include "tests/audio/IdAudioFixture.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <vector>

// The id-based engine's players on the wave writer: what they play is read back from the
// recording of the engine's device, which is complete once `AudioEngine::end` closes it.
namespace kite::test {
namespace {

// The recorded mix, one value per frame (the louder channel), and where the sound starts.
struct Mix
{
    std::vector<float> frames;
    size_t start = 0;
    int rate = 44100;

    // Seconds after the sound's start.
    size_t at(double seconds) const
    {
        return std::min(frames.size(), start + static_cast<size_t>(std::max(0.0, seconds) * rate));
    }

    // The frequency between two times after the start, from the interpolated zero crossings
    // going upwards: precise to a fraction of a hertz for a clean tone.
    double hertz(double from, double to) const
    {
        double first = -1.0, last = -1.0;
        int cycles = -1;
        for (size_t i = std::max<size_t>(at(from), 1); i < at(to); ++i)
            if (frames[i - 1] < 0.0f && frames[i] >= 0.0f)
            {
                const double crossing =
                    double(i - 1) + frames[i - 1] / double(frames[i - 1] - frames[i]);
                if (first < 0)
                    first = crossing;
                last = crossing;
                ++cycles;
            }
        return cycles > 0 ? cycles * rate / (last - first) : 0.0;
    }

    double rms(double from, double to) const
    {
        double sum = 0.0;
        const size_t a = at(from), b = at(to);
        for (size_t i = a; i < b; ++i)
            sum += double(frames[i]) * frames[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    }

    // The longest run of near-silent frames between two times, in seconds.
    double longestQuiet(double from, double to) const
    {
        size_t run = 0, longest = 0;
        for (size_t i = at(from); i < at(to); ++i)
        {
            run = std::fabs(frames[i]) < 1e-3f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return double(longest) / rate;
    }

    // The silences longer than 5 ms from the start to a time, in seconds: where a source ran dry.
    double quietBefore(double to) const
    {
        const size_t shortest = static_cast<size_t>(rate / 200);
        size_t run = 0, quiet = 0;
        for (size_t i = at(0.0); i < at(to); ++i)
        {
            run = std::fabs(frames[i]) < 1e-3f ? run + 1 : 0;
            quiet += run == shortest ? shortest : run > shortest ? 1 : 0;
        }
        return double(quiet) / rate;
    }

    double seconds() const { return double(frames.size() - start) / rate; }

    // Seconds after the sound's start of a moment on the device's clock, which the recording
    // follows from its first frame.
    double since(double mixedSeconds) const { return mixedSeconds - double(start) / rate; }
};

// A rising chirp: 200 Hz plus 100 Hz per second, its phase continuous.
std::vector<short> chirp(double seconds, int channels)
{
    const int rate = 44100;
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<short> samples(frames * channels);
    for (size_t i = 0; i < frames; ++i)
    {
        const double t = double(i) / rate;
        const double value = 0.5 * std::sin(2.0 * M_PI * (200.0 * t + 50.0 * t * t));
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = static_cast<short>(std::lround(value * 32767.0));
    }
    return samples;
}

// The chirp's mean frequency between two times of the file.
double chirpHertz(double from, double to)
{
    return 200.0 + 50.0 * (from + to);
}

class AudioWaveIdEngine : public AudioWave
{
protected:
    void SetUp() override
    {
        AudioWave::SetUp();
        IdAudioTestReset();
    }

    void TearDown() override
    {
        IdAudioTestReset();
        AudioWave::TearDown();
    }

    static void IdAudioTestReset()
    {
        AudioEngine::end();
        AudioCache::setStreamingThresholdForTesting(0);
        AudioPlayer::delayNextRefillForTesting(0.0);
    }

    // Ends the engine, which closes its device, and reads the recording.
    Mix recorded()
    {
        AudioEngine::end();
        SF_INFO info{};
        SNDFILE* file = sf_open(waveFile.c_str(), SFM_READ, &info);
        Mix mix;
        EXPECT_NE(file, nullptr);
        if (file == nullptr)
            return mix;
        std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        mix.rate = info.samplerate;
        for (sf_count_t i = 0; i < info.frames; ++i)
        {
            const float l = samples[2 * i], r = samples[2 * i + 1];
            mix.frames.push_back(std::fabs(l) > std::fabs(r) ? l : r);
        }
        while (mix.start < mix.frames.size() && std::fabs(mix.frames[mix.start]) < 0.01f)
            ++mix.start;
        return mix;
    }

    static OpenALAdapter::Device* device() { return AudioEngine::backEnd()->device(); }

    // Runs frames while the engine's device mixes `seconds` more.
    static bool framesWhileMixing(double seconds)
    {
        const double end = mixed(device()) + seconds;
        return IdAudioTest::framesUntil([end] { return mixed(device()) >= end; },
                                        QuietTime{std::chrono::duration<double>(seconds)});
    }

    int play(const std::string& path, bool loop = false, float volume = 1.0f)
    {
        const int id = AudioEngine::play2d(path, loop, volume);
        EXPECT_TRUE(IdAudioTest::framesUntil(
            [id] { return AudioEngine::getState(id) != AudioState::Initializing; }));
        return id;
    }

    std::string chirpFile()
    {
        // Stereo, so that seven seconds stream.
        return writeSound("wave-chirp.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100,
                          chirp(7.0, 2));
    }
};

TEST_F(AudioWaveIdEngine, AStreamedChirpRunsOnWithoutAGapOrARepeatAtTheFirstRefill)
{
    const std::string path = chirpFile();
    ASSERT_TRUE(AudioEngine::lazyInit());
    const int id = play(path);
    ASSERT_TRUE(AudioEngine::backEnd()->playerForId(id)->streaming());
    // Until 0.8 s of the file have played, however long that takes in the mix.
    ASSERT_TRUE(waitUntil([id] { return AudioEngine::getCurrentTime(id) >= 0.8f; }));
    ASSERT_TRUE(mixFor(device(), 0.05));
    const Mix mix = recorded();
    ASSERT_GT(mix.seconds(), 0.7);
    // A refill thread that a loaded machine starts late lets the source run dry for a moment, and
    // the engine plays on after it. Read with such silences taken out of its time, the chirp
    // shows that nothing of the file was skipped or played twice.
    for (double t = 0.05; t < 0.7; t += 0.05)
    {
        if (mix.longestQuiet(t, t + 0.05) > 0.005)
            continue;
        const double fileTime = t - mix.quietBefore(t);
        EXPECT_NEAR(mix.hertz(t, t + 0.05), chirpHertz(fileTime, fileTime + 0.05), 3.0)
            << "at " << t << " s";
    }
    EXPECT_GT(mix.seconds() - mix.quietBefore(mix.seconds()), 0.7);
}

TEST_F(AudioWaveIdEngine, SeekingAStreamTakesTheMiddleOfTheFileWithinThreeTenths)
{
    const std::string path = chirpFile();
    ASSERT_TRUE(AudioEngine::lazyInit());
    const int id = play(path);
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, -1.0f));
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, 7.0f));
    ASSERT_TRUE(mixFor(device(), 0.1));
    const MixMoment seek =
        mixMoment(device(), [id] { EXPECT_TRUE(AudioEngine::setCurrentTime(id, 3.5f)); });
    ASSERT_TRUE(mixUntil(device(), seek.to + 0.6));
    const Mix mix = recorded();
    // From 0.3 s after the seek the file's middle plays: 200 + 100 * 3.5 Hz and rising.
    const double from = mix.since(seek.to) + 0.3;
    EXPECT_NEAR(mix.hertz(from, from + 0.1), chirpHertz(3.5, 3.6), 25.0);
}

TEST_F(AudioWaveIdEngine, AWholeFileToneRecordsAtItsPitchForItsLengthAndAtItsVolume)
{
    const std::string path = wavTone("wave-id-tone.wav", 0.3);
    ASSERT_TRUE(AudioEngine::lazyInit());
    play(path);
    ASSERT_TRUE(mixFor(device(), 0.5));
    const Mix loud = recorded();
    EXPECT_NEAR(loud.hertz(0.02, 0.28), 440.0, 2.0);
    EXPECT_NEAR(loud.seconds() - (loud.frames.size() - loud.at(0.3)) / 44100.0, 0.3, 0.02);
    EXPECT_LE(loud.longestQuiet(0.0, 0.29), 0.002);
    EXPECT_LT(loud.rms(0.32, 0.4), 0.001);

    ASSERT_TRUE(AudioEngine::lazyInit());
    play(path, false, 0.5f);
    ASSERT_TRUE(mixFor(device(), 0.5));
    const Mix soft = recorded();
    EXPECT_NEAR(soft.rms(0.02, 0.28) / loud.rms(0.02, 0.28), 0.5, 0.05);
}

TEST_F(AudioWaveIdEngine, PauseSilencesAndResumeGoesOn)
{
    ASSERT_TRUE(AudioEngine::lazyInit());
    const int id = play(wavTone("wave-id-loop.wav", 1.0), true);
    ASSERT_TRUE(mixFor(device(), 0.2));
    const MixMoment paused = mixMoment(device(), [id] { AudioEngine::pause(id); });
    ASSERT_TRUE(mixUntil(device(), paused.to + 0.3));
    const MixMoment resumed = mixMoment(device(), [id] { AudioEngine::resume(id); });
    ASSERT_TRUE(mixUntil(device(), resumed.to + 0.3));
    const Mix mix = recorded();
    EXPECT_GT(mix.rms(0.05, mix.since(paused.from) - 0.05), 0.2);
    EXPECT_LT(mix.rms(mix.since(paused.to) + 0.05, mix.since(resumed.from) - 0.05), 0.001);
    EXPECT_GT(mix.rms(mix.since(resumed.to) + 0.05, mix.since(resumed.to) + 0.2), 0.2);
}

// The wave writer stops with a paused device: its file does not grow during the interruption,
// and the sound's position stands still until the end lets it go on. (The writer does not keep a
// readable file across a pause, so the recording itself is not read back.)
TEST_F(AudioWaveIdEngine, AnInterruptionSilencesTheEngineUntilItEnds)
{
    ASSERT_TRUE(AudioEngine::lazyInit());
    const int id = play(wavTone("wave-id-interrupted.wav", 2.0), true);
    const auto fileSize = [this] {
        struct stat status
        {};
        return stat(waveFile.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1L;
    };
    ASSERT_TRUE(mixFor(device(), 0.2));
    KiteAudio::CDAudioSession::sharedSession()->raiseBeginInterruption();
    const long pausedSize = fileSize();
    const float pausedAt = AudioEngine::getCurrentTime(id);
    // A paused device mixes nothing, so no clock of the mix runs to wait on: the test gives a
    // pause that did not hold 0.4 s of its own clock, over ten of the device's 23 ms periods, to
    // show itself. What it checks cannot fail for a late look, only for a mix that went on.
    sleepFor(0.4);
    // 0.4 s of mix would be tens of kilobytes; at most a write buffer may follow.
    EXPECT_LT(fileSize() - pausedSize, 16384);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), pausedAt);
    KiteAudio::CDAudioSession::sharedSession()->raiseEndInterruption();
    EXPECT_TRUE(waitUntil([&] { return AudioEngine::getCurrentTime(id) > pausedAt + 0.2f; }));
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
}

TEST_F(AudioWaveIdEngine, ALateRefillDoesNotEndALoopingStream)
{
    AudioCache::setStreamingThresholdForTesting(1000);
    ASSERT_TRUE(AudioEngine::lazyInit());
    const int id = play(wavTone("wave-id-stream.wav", 0.5, 2), true);
    ASSERT_TRUE(AudioEngine::backEnd()->playerForId(id)->streaming());
    bool finished = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    ASSERT_TRUE(framesWhileMixing(0.2));
    AudioPlayer::delayNextRefillForTesting(0.5);
    ASSERT_TRUE(framesWhileMixing(0.9));
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    EXPECT_FALSE(finished);
    const Mix mix = recorded();
    // The source ran dry during the stall and played again after it.
    EXPECT_GT(mix.longestQuiet(0.0, mix.seconds()), 0.05);
    EXPECT_GT(mix.rms(mix.seconds() - 0.25, mix.seconds() - 0.05), 0.2);
}

} // namespace
} // namespace kite::test
