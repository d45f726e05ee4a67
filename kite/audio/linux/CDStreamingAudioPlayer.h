#pragma once

#include "kite/audio/OpenALAdapter.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kite {
class Scheduler;
}

namespace KiteAudio {

// Plays one long file by streaming it: libsndfile decodes it a little ahead into a few buffers
// queued on one OpenAL source. The source lives in an OpenAL context of its own on the sound
// engine's device, so the effects' listener gain and mute do not reach it. Every OpenAL call on
// that context runs on the player's streaming thread; the main thread only leaves commands and
// reads state under the lock.
class CDStreamingAudioPlayer : public std::enable_shared_from_this<CDStreamingAudioPlayer>
{
public:
    using FinishHandler = std::function<void()>;

    // Null when there is no device, the file cannot be opened or decoded, or no context can be
    // made on the device.
    static std::shared_ptr<CDStreamingAudioPlayer> create(kite::OpenALAdapter::Device* device,
                                                          const std::string& path);
    // Stops the streaming thread, which releases its source, buffers and context.
    ~CDStreamingAudioPlayer();
    CDStreamingAudioPlayer(const CDStreamingAudioPlayer&) = delete;
    CDStreamingAudioPlayer& operator=(const CDStreamingAudioPlayer&) = delete;

    // Queues the first buffers so that play starts at once.
    void prepareToPlay();
    void play();
    void pause();
    // Stops playing; the position stays where it was, so a later play continues from there.
    void stop();
    bool isPlaying() const;
    double duration() const;
    double currentTime() const;
    // Clamped to the file's length.
    void setCurrentTime(double seconds);
    // −1 loops for ever, 0 plays once, n gives n + 1 plays.
    long numberOfLoops() const;
    void setNumberOfLoops(long loops);
    float volume() const;
    void setVolume(float volume);
    // Called on the main thread, through the Scheduler's main-thread queue, after the last loop
    // ends; never after a stop or pause, nor once a later command has been given, nor when no
    // frame loop ran when play was called.
    void setFinishHandler(FinishHandler handler);

private:
    struct Commands
    {
        bool wantPlaying = false;
        bool prepare = false;
        std::int64_t seekFrame = -1;
        float volume = 1.0f;
        long loops = 0;
        std::uint64_t epoch = 0;
    };
    struct QueuedBuffer
    {
        unsigned name;
        std::int64_t startFrame;
        std::int64_t frames;
    };
    struct Decoder;

    explicit CDStreamingAudioPlayer(std::unique_ptr<Decoder> decoder);

    // Main thread: leaves a command for the streaming thread and wakes it; a command that starts
    // a new epoch (play, pause, stop, seek) waits until the thread has applied it.
    void command(const std::function<void(Commands&)>& change, bool newEpoch);
    void deliverFinish(std::uint64_t epoch);

    // Streaming thread.
    void run(kite::OpenALAdapter::Device* device, std::promise<bool>* ready);
    bool openContext(kite::OpenALAdapter::Device* device);
    void closeContext();
    bool apply(const Commands& commands);
    void seek(std::int64_t frame, long loops);
    void fill(long loops);
    void unqueueAll();
    void unqueueProcessed();
    bool service(long loops);
    std::int64_t playingFrame() const;
    void postFinish(std::uint64_t epoch);

    std::unique_ptr<Decoder> _decoder;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _applied;
    Commands _commands;
    std::uint64_t _appliedEpoch = 0;
    bool _commandPending = false;
    bool _quit = false;
    std::int64_t _positionFrame = 0;
    // The scheduler of the frame loop that ran at the last play, retained.
    kite::Scheduler* _scheduler = nullptr;
    FinishHandler _finishHandler;

    // Owned by the streaming thread once it runs.
    kite::OpenALAdapter::Context* _context = nullptr;
    unsigned _source = 0;
    std::deque<unsigned> _freeBuffers;
    std::deque<QueuedBuffer> _queued;
    std::int64_t _decodeFrame = 0;
    long _loopsDone = 0;
    bool _decoderDone = false;
    bool _sourceRunning = false;
    float _appliedVolume = 1.0f;

    std::thread _thread;
};

} // namespace KiteAudio
