#include "kite/platform/linux/VideoView.h"
#include "tests/audio/AudioWaveFixture.h"

#include <memory>
#include <vector>

namespace kite::test {
namespace {

// A movie's sound as it reaches the wave writer, its clock stepped in real time.
class MovieWave : public AudioWave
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
        for (int frame = 0; frame < int(seconds * 60); ++frame)
        {
            for (VideoView* view : views)
                view->advance(1.0f / 60, events);
            sleepFor(1.0 / 60);
        }
    }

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
        for (size_t i = 0; i < samples.size(); i += info.channels)
            left.push_back(samples[i]);
        return left;
    }

    static size_t firstSound(const std::vector<float>& samples)
    {
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::fabs(samples[i]) > 0.01f)
                return i;
        return samples.size();
    }

    // The amplitude of one frequency in seconds [from, to) after `start` (Goertzel's filter).
    static double amplitudeAt(const std::vector<float>& samples, size_t start, double hertz,
                              double from = 0.1, double to = 0.4)
    {
        const size_t a = std::min(samples.size(), start + size_t(from * 44100));
        const size_t b = std::min(samples.size(), start + size_t(to * 44100));
        const double coefficient = 2 * std::cos(2 * M_PI * hertz / 44100);
        double previous = 0, beforePrevious = 0;
        for (size_t i = a; i < b; ++i)
        {
            const double current = samples[i] + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power = previous * previous + beforePrevious * beforePrevious
                             - coefficient * previous * beforePrevious;
        return b > a ? 2 * std::sqrt(std::max(0.0, power)) / double(b - a) : 0;
    }

    // The loudness (root mean square) of seconds [from, to) after `start`.
    static double loudness(const std::vector<float>& samples, size_t start, double from, double to)
    {
        const size_t a = std::min(samples.size(), start + size_t(from * 44100));
        const size_t b = std::min(samples.size(), start + size_t(to * 44100));
        double sum = 0;
        for (size_t i = a; i < b; ++i)
            sum += double(samples[i]) * samples[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0;
    }
};

TEST_F(MovieWave, TheMoviesTonesFollowItsSeconds)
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
    // By which tone dominates, so that a frame late under load does not matter.
    EXPECT_GT(amplitudeAt(left, start, 440, 0.1, 0.8), 3 * amplitudeAt(left, start, 880, 0.1, 0.8));
    EXPECT_GT(amplitudeAt(left, start, 880, 1.2, 1.9), 3 * amplitudeAt(left, start, 440, 1.2, 1.9));
}

TEST_F(MovieWave, PausingSilencesTheMovie)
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
    EXPECT_GT(loudness(left, start, 0.1, 0.4), 0.1);
    EXPECT_LT(loudness(left, start, 0.8, 1.2), 0.01);
}

TEST_F(MovieWave, TwoMoviesMix)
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
    EXPECT_GT(amplitudeAt(left, start, 440), 0.1);
    EXPECT_GT(amplitudeAt(left, start, 880), 0.1);
}

} // namespace
} // namespace kite::test
