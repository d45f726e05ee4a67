#pragma once

#include "kite/platform/linux/MovieStream.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kite {

// Decodes one movie on a worker thread of its own, a little ahead of the main thread: a few
// pictures and a bounded amount of sound wait in queues for the main thread to take at its clock.
// The worker opens the source itself, so a slow server never holds the main thread. Destroying the
// decoder stops and joins the worker.
class MovieDecoder
{
public:
    enum class Status
    {
        Opening,
        Ready,
        Failed,
    };
    // Whether `location` is a file path or an http(s) address.
    enum class Origin
    {
        File,
        Url,
    };

    MovieDecoder(std::string location, Origin origin, int maxPictureSize);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    Status status() const;
    bool hasVideo() const;
    bool hasAudio() const;

    // Moves every picture due at `time` out of the queue; `latest` receives the last of them.
    // Waits up to `timeout` for the worker until every picture due at `time` is known: a later one
    // is queued, the movie has ended or failed to open; `allKnown` tells whether that moment came.
    // False when none was due.
    bool takePicturesDueAt(double time, MoviePicture& latest, std::chrono::milliseconds timeout,
                           bool& allKnown);
    // Appends the sound that starts before `time` to `samples` (interleaved stereo).
    void takeSoundBefore(double time, std::vector<std::int16_t>& samples);
    // The worker has read the whole movie and the main thread has taken every picture and sound.
    bool drained() const;
    // Forgets what is queued; the next pictures and sound start at `seconds`.
    void seek(double seconds);

private:
    struct SoundChunk
    {
        double time;
        std::vector<std::int16_t> samples;
    };
    class Collector;

    void run(std::string location, Origin origin, int maxPictureSize);
    bool mustWait() const;
    void pushPicture(std::uint64_t generation, MoviePicture&& picture);
    void pushSound(std::uint64_t generation, double time, const std::int16_t* samples,
                   std::size_t frames);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _changed;
    Status _status = Status::Opening;
    bool _hasVideo = false;
    bool _hasAudio = false;
    bool _ended = false;
    bool _quit = false;
    bool _seekPending = false;
    double _seekTarget = 0;
    // Pictures and sound before this time, left from a seek to a key frame, are dropped.
    double _dropBefore = 0;
    // Counts seeks, so that what a step decoded from before a seek is not queued after it.
    std::uint64_t _generation = 0;
    std::deque<MoviePicture> _pictures;
    std::deque<SoundChunk> _sound;
    std::size_t _soundFrames = 0;
    std::atomic<bool> _abort{false};
    std::thread _worker;
};

} // namespace kite
