#include "kite/audio/SimpleAudioEngine.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A short mono tone in the temporary folder.
std::string writeTone()
{
    const std::string path = "/tmp/kite-bench-tone-" + std::to_string(getpid()) + ".wav";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::vector<short> samples(4410);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(16000 * std::sin(2.0 * M_PI * 440.0 * i / 44100));
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file != nullptr)
    {
        sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(file);
    }
    return path;
}

// Playing a preloaded effect: a source choice and a few source property calls.
void BM_PlayPreloadedEffect(benchmark::State& state)
{
    // No sound card is needed: OpenAL Soft mixes into its silent output.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string path = writeTone();
    KiteAudio::SimpleAudioEngine* engine = KiteAudio::SimpleAudioEngine::getInstance();
    engine->preloadEffect(path.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->playEffect(path.c_str()));
    KiteAudio::SimpleAudioEngine::end();
    unlink(path.c_str());
}
BENCHMARK(BM_PlayPreloadedEffect);

} // namespace
