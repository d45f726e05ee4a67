#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kite {

// One movie's sound on its way to the speakers: 16-bit samples queued ahead of the movie's clock,
// started and paused with it. Used on the main thread only.
class MovieSoundStream
{
public:
    virtual ~MovieSoundStream() = default;
    virtual void queue(const std::int16_t* interleaved, std::size_t frames) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Drops everything queued and stops, as a seek or a stop needs.
    virtual void flush() = 0;
};

// Where movies send their sound. The audio layer installs its own at start-up, so that movies mix
// with the game's effects and music without the layers below it knowing it.
class MovieSoundSink
{
public:
    // Null when no stream can be made (no device).
    virtual std::unique_ptr<MovieSoundStream> openStream(int sampleRate, int channels) = 0;

    static void install(MovieSoundSink* sink);
    // Null when none is installed.
    static MovieSoundSink* installed();

protected:
    ~MovieSoundSink() = default;
};

} // namespace kite
