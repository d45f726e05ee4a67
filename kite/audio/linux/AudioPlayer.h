#pragma once

#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/AudioCache.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kite {
namespace experimental {

// Plays one audio id on one OpenAL source the engine lends it. A whole-file sound attaches its
// cache's buffer; a streamed one queues three buffers with the cache's first chunks and refills
// them on its own thread, which is also how it loops, seeks and keeps its play position.
class AudioPlayer
{
public:
    using FinishCallback = std::function<void(int, const std::string&)>;

    AudioPlayer(OpenALAdapter::Context* context, unsigned source, bool loop, float volume);
    // Stops the refill thread (at once, even while it sleeps) before the buffers go.
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // False for a cache that is not ready, or when OpenAL refuses the buffers or the play.
    bool play2d(const std::shared_ptr<AudioCache>& cache);
    // Streamed only: refused for a time outside 0..duration or once the refill thread has ended.
    bool setTime(float seconds);
    bool setLoop(bool loop);

    bool started() const { return _started; }
    bool streaming() const { return _streaming; }
    // A stream has played its file to the end (or could not read it): once its source has
    // stopped, the sound is over. A source that merely ran dry is played again by the thread.
    bool streamEnded() const { return _exitThread.load(); }
    unsigned source() const { return _alSource; }
    float volume() const { return _volume; }
    void setVolumeValue(float volume) { _volume = volume; }
    bool loop() const { return _loop.load(); }
    void setLoopValue(bool loop) { _loop = loop; }
    float currentTime() const { return _currentTime.load(); }
    const AudioCache* cache() const { return _audioCache.get(); }
    FinishCallback finishCallback;

    // Test hook: the next refill round waits this long first, as a thread on a loaded machine may.
    static void delayNextRefillForTesting(double seconds);

private:
    void rotateBufferThread(int offsetFrame);
    bool refill(void* file, std::vector<char>& chunk, unsigned buffer);

    OpenALAdapter::Context* _context;
    std::shared_ptr<AudioCache> _audioCache;
    float _volume;
    std::atomic<bool> _loop;
    bool _started = false;
    unsigned _alSource;
    std::atomic<float> _currentTime{0.0f};
    bool _streaming = false;
    unsigned _bufferIds[AudioCache::kQueueBufferCount] = {};
    std::thread _refillThread;
    std::condition_variable _sleepCondition;
    std::mutex _sleepMutex;
    std::atomic<bool> _exitThread{false};
    std::atomic<bool> _timeDirty{false};
};

} // namespace experimental
} // namespace kite
