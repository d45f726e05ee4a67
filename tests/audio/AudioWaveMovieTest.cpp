/*
 * Plays a movie's sound through the engine's device, then measures pitch, loudness and mixing in
 * the left channel of what the wave writer recorded. Each test gets the front end, starts its
 * movies, steps them in real time with `run`, lets them go out of scope and calls `Front::end`,
 * since the recording is complete only once the device has closed. Only then does `recordedLeft`
 * load the samples. Times in the measuring helpers count from the frame that `firstSound` finds,
 * so the silence before the movie starts does not shift them.
 */
#include "kite/platform/linux/VideoView.h"
#include "tests/audio/AudioWaveFixture.h"

#include <memory>
#include <vector>

namespace kite::test {
namespace {

// A movie's sound as it reaches the wave writer, its clock stepped in real time.
class AudioWaveMovie : public AudioWave
{
protected:
    std::unique_ptr<VideoView> startMovie()
    {
        auto view = std::make_unique<VideoView>();
        view->setURL(VideoView::FILENAME, std::string(KITE_VIDEO_FIXTURES) + "a.webm");
        view->play();
        return view;
    }

    // Steps the views' clocks by 1/60 s per 1/60 s of real time.
    void run(const std::vector<VideoView*>& views, double seconds)
    {
        std::vector<int> events;
        // The frame count is cut to a whole number: 0.5 s gives 30 steps.
        for (int frame = 0; frame < int(seconds * 60); ++frame)
        {
            // Every view takes its step before the one sleep, so two movies advance side by side
            // within the same 1/60 s instead of taking turns.
            for (VideoView* view : views)
                view->advance(1.0f / 60, events);
            sleepFor(1.0 / 60);
        }
    }

    // An unreadable file gives an empty vector. `firstSound` then returns 0, which equals the
    // size, so the tests stop at their check of `start` against `left.size()`.
    std::vector<float> recordedLeft()
    {
        SF_INFO info{};
        SNDFILE* file = sf_open(waveFile.c_str(), SFM_READ, &info);
        std::vector<float> left;
        if (file == nullptr)
            return left;
        std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        // Channels are interleaved, so in a stereo file the left samples are at 0, 2, 4 and so on.
        for (size_t i = 0; i < samples.size(); i += info.channels)
            left.push_back(samples[i]);
        return left;
    }

    // Returns the size when no sample rises above 0.01, so callers must check the result before
    // measuring from it.
    static size_t firstSound(const std::vector<float>& samples)
    {
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::fabs(samples[i]) > 0.01f)
                return i;
        return samples.size();
    }

    // The amplitude of one frequency in the 0.3 s from 0.1 s after `start` (Goertzel's filter).
    static double amplitudeAt(const std::vector<float>& samples, size_t start, double hertz)
    {
        // The window is 17640 - 4410 = 13230 samples, in which 440 Hz makes 132 whole cycles and
        // 880 Hz makes 264. With whole cycles of both, neither tone leaks into the other's result.
        // Changing the window's length can break that.
        const size_t a = std::min(samples.size(), start + size_t(0.1 * 44100));
        const size_t b = std::min(samples.size(), start + size_t(0.4 * 44100));
        const double coefficient = 2 * std::cos(2 * M_PI * hertz / 44100);
        double previous = 0, beforePrevious = 0;
        for (size_t i = a; i < b; ++i)
        {
            const double current = samples[i] + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        // A sine of amplitude A over N samples gives a power of (A * N / 2) squared, so twice the
        // root divided by N is A again. Rounding can push a power near zero below it, hence the
        // clamp before the root.
        const double power =
            previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        return b > a ? 2 * std::sqrt(std::max(0.0, power)) / double(b - a) : 0;
    }

    // Frequency by zero crossings, and loudness, of seconds [from, to) after `start`.
    static std::pair<double, double> span(const std::vector<float>& samples, size_t start, double from,
                                          double to)
    {
        const size_t a = std::min(samples.size(), start + size_t(from * 44100));
        const size_t b = std::min(samples.size(), start + size_t(to * 44100));
        if (b <= a + 1)
            return {0, 0};
        int crossings = 0;
        double sum = 0;
        // Starts at the second sample because each one is compared with its predecessor; the check
        // above guarantees at least two.
        for (size_t i = a + 1; i < b; ++i)
        {
            if ((samples[i - 1] < 0) != (samples[i] < 0))
                ++crossings;
            sum += double(samples[i]) * samples[i];
        }
        const double seconds = double(b - a) / 44100;
        // A tone crosses zero twice per cycle: 704 crossings in 0.8 s are 704 / 2 / 0.8 = 440 Hz.
        return {crossings / 2.0 / seconds, std::sqrt(sum / double(b - a))};
    }
};

TEST_F(AudioWaveMovie, TheMoviesTonesFollowItsSeconds)
{
    Front::getInstance();
    {
        auto movie = startMovie();
        run({movie.get()}, 2.2);
    }
    Front::end();
    const std::vector<float> left = recordedLeft();
    const size_t start = firstSound(left);
    ASSERT_LT(start, left.size());
    // The tone changes after one second. Both windows keep 0.1 s away from that change, as
    // crossings counted across it would give a pitch between the two.
    EXPECT_NEAR(span(left, start, 0.1, 0.9).first, 440, 15);
    EXPECT_NEAR(span(left, start, 1.1, 1.9).first, 880, 25);
}

TEST_F(AudioWaveMovie, PausingSilencesTheMovie)
{
    Front::getInstance();
    {
        auto movie = startMovie();
        run({movie.get()}, 0.5);
        movie->pause();
        run({movie.get()}, 0.8);
    }
    Front::end();
    const std::vector<float> left = recordedLeft();
    const size_t start = firstSound(left);
    ASSERT_LT(start, left.size());
    EXPECT_GT(span(left, start, 0.1, 0.4).second, 0.1);
    // The pause comes about 0.5 s into the sound, so this window opens some 0.3 s after it, while
    // the first one ends before it.
    EXPECT_LT(span(left, start, 0.8, 1.2).second, 0.01);
}

TEST_F(AudioWaveMovie, TwoMoviesMix)
{
    Front::getInstance();
    {
        auto first = startMovie();
        auto second = startMovie();
        // The second plays its 880 Hz second while the first plays 440 Hz.
        second->seekTo(1.0f);
        run({first.get(), second.get()}, 0.6);
    }
    Front::end();
    const std::vector<float> left = recordedLeft();
    const size_t start = firstSound(left);
    ASSERT_LT(start, left.size());
    // Zero crossings cannot tell two mixed tones apart, so each frequency is measured by itself.
    EXPECT_GT(amplitudeAt(left, start, 440), 0.1);
    EXPECT_GT(amplitudeAt(left, start, 880), 0.1);
}

} // namespace
} // namespace kite::test
