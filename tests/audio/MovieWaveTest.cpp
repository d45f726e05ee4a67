#include "kite/platform/linux/VideoView.h"
#include "tests/audio/AudioWaveFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace kite::test {
namespace {

// A movie's sound as it reaches the wave writer. The frames step the movies' clocks up to a second
// ahead of the device's mix, so that the sound fed ahead of a clock lasts through a frame that a
// loaded machine runs late. Should it still run dry, the recording holds a silence there: the
// tests read the movies' sound with such silences taken out.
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

    static constexpr double kAheadOfTheMix = 1.0;

    // Runs frames of 1/60 s until every view's clock has moved on `seconds`, waiting for the
    // device's mix whenever the clocks are a second ahead of it. The limit, far above the quiet
    // time, only ends a run whose movies stopped.
    void run(const std::vector<VideoView*>& views, double seconds)
    {
        OpenALAdapter::Device* device = simpleEngineDevice();
        std::vector<double> starts;
        for (VideoView* view : views)
            starts.push_back(view->clock());
        // How far the clock that is furthest behind has moved on.
        const auto moved = [&]() {
            double least = seconds;
            for (size_t i = 0; i < views.size(); ++i)
                least = std::min(least, views[i]->clock() - starts[i]);
            return least;
        };
        std::vector<int> events;
        const double began = mixed(device);
        while (moved() < seconds - 1e-6)
        {
            ASSERT_LT(mixed(device) - began,
                      outsideEventLimit(QuietTime{std::chrono::duration<double>(seconds)}).count())
                << "the movies' clocks stopped";
            if (moved() >= mixed(device) - began + kAheadOfTheMix)
            {
                ASSERT_TRUE(mixFor(device, 1.0 / 60));
                continue;
            }
            for (VideoView* view : views)
                view->advance(1.0f / 60, events);
        }
    }

    // Lets the device mix all the sound the movies can have queued: their lead on the mix and
    // the sound they feed ahead of their clocks.
    void playOut() { ASSERT_TRUE(mixFor(simpleEngineDevice(), kAheadOfTheMix + 0.4)); }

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

    // The samples without their silences longer than 5 ms: what the movies sounded, in their own
    // time. Their tones never rest that long; a source that ran dry does.
    static std::vector<float> sounding(const std::vector<float>& samples)
    {
        const size_t longestRest = 44100 / 200;
        std::vector<float> heard;
        size_t quietFrom = 0;
        for (size_t i = 0; i <= samples.size(); ++i)
        {
            if (i < samples.size() && std::fabs(samples[i]) < 1e-4f)
                continue;
            if (i - quietFrom <= longestRest)
                heard.insert(heard.end(), samples.begin() + quietFrom, samples.begin() + i);
            if (i < samples.size())
                heard.push_back(samples[i]);
            quietFrom = i + 1;
        }
        return heard;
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
        playOut();
    }
    Front::end();
    const std::vector<float> heard = sounding(recordedLeft());
    const size_t start = firstSound(heard);
    ASSERT_LT(start, heard.size());
    // By which tone dominates, so that a frame late under load does not matter.
    EXPECT_GT(amplitudeAt(heard, start, 440, 0.1, 0.8),
              3 * amplitudeAt(heard, start, 880, 0.1, 0.8));
    EXPECT_GT(amplitudeAt(heard, start, 880, 1.2, 1.9),
              3 * amplitudeAt(heard, start, 440, 1.2, 1.9));
}

TEST_F(MovieWave, PausingSilencesTheMovie)
{
    OpenALAdapter::Device* device = simpleEngineDevice();
    MixMoment paused;
    {
        auto movie = startMovie();
        const double began = mixed(device);
        run({movie.get()}, 1.0);
        // Half a second heard, with more queued for the pause to hold back.
        ASSERT_TRUE(mixUntil(device, began + 0.5));
        paused = mixMoment(device, [&]() { movie->pause(); });
        ASSERT_TRUE(mixFor(device, 0.8));
    }
    Front::end();
    const std::vector<float> left = recordedLeft();
    const std::vector<float> heard = sounding(left);
    const size_t start = firstSound(heard);
    ASSERT_LT(start, heard.size());
    EXPECT_GT(loudness(heard, start, 0.1, 0.4), 0.1);
    // Silent from the pause on, as the device's clock places it in the recording.
    EXPECT_LT(loudness(left, size_t(paused.to * 44100), 0.3, 0.7), 0.01);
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
        playOut();
    }
    Front::end();
    const std::vector<float> heard = sounding(recordedLeft());
    const size_t start = firstSound(heard);
    ASSERT_LT(start, heard.size());
    // Both tones at once, somewhere: a late decoder may start one movie's sound after the other's.
    // Each tone of a 0.1 s stretch must be well above what a change of tone inside it gives.
    bool together = false;
    for (double from = 0.0; !together && from + 0.1 < double(heard.size() - start) / 44100;
         from += 0.02)
        together = amplitudeAt(heard, start, 440, from, from + 0.1) > 0.35
                   && amplitudeAt(heard, start, 880, from, from + 0.1) > 0.35;
    EXPECT_TRUE(together);
}

} // namespace
} // namespace kite::test
