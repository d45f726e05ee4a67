#pragma once

#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/AudioCache.h"
#include "kite/audio/linux/AudioPlayer.h"
#include "kite/runtime/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {
class Scheduler;

namespace experimental {

class AudioEngineSessionHandler;
class AudioWorkerPool;

// The OpenAL side of the id-based engine: its own device and context, 32 sources made once, one
// decoded cache per file and one player per audio id. Files decode on a worker pool; a poll every
// 0.05 s, scheduled only while something plays, notices the sounds that ended. Every call binds
// the engine's own context to the calling thread, so the simple engine may play beside it.
// Main thread only.
class AudioEngineImpl : public Ref
{
public:
    static constexpr int kMaxSources = 32;
    using FinishCallback = AudioPlayer::FinishCallback;

    AudioEngineImpl();
    ~AudioEngineImpl() override;

    bool init();
    // The new audio id, or -1 without a device or with every source taken.
    int play2d(const std::string& filePath, bool loop, float volume);
    void setVolume(int audioId, float volume);
    void setLoop(int audioId, bool loop);
    bool pause(int audioId);
    bool resume(int audioId);
    bool stop(int audioId);
    void stopAll();
    float getDuration(int audioId);
    float getCurrentTime(int audioId);
    bool setCurrentTime(int audioId, float seconds);
    void setFinishCallback(int audioId, const FinishCallback& callback);
    void uncache(const std::string& filePath);
    void uncacheAll();
    void update(float dt);

    // For tests and tools: the engine's device and context, the cache of a path (null when none),
    // and the player of an id (null when none).
    OpenALAdapter::Device* device() const { return _device; }
    OpenALAdapter::Context* context() const { return _context; }
    AudioCache* cacheForPath(const std::string& filePath) const;
    AudioPlayer* playerForId(int audioId) const;
    bool isPollScheduled() const;
    // How often getDuration was asked, by every engine of the process.
    static int durationQueries();

private:
    void playWhenCacheReady(const std::shared_ptr<AudioCache>& cache, int audioId);
    void queueRemoval(AudioCache* failedCache, int audioId);
    void dropCache(std::unordered_map<std::string, std::shared_ptr<AudioCache>>::iterator entry);
    void freeSource(unsigned source);

    std::unique_ptr<AudioWorkerPool> _workerPool;
    unsigned _alSources[kMaxSources] = {};
    std::unordered_map<unsigned, bool> _sourceInUse;
    std::unordered_map<std::string, std::shared_ptr<AudioCache>> _cachesByPath;
    std::unordered_map<int, std::unique_ptr<AudioPlayer>> _playersById;
    // Ids whose play failed, and their failed caches, retired by the next poll.
    std::vector<AudioCache*> _cachesToRemove;
    std::vector<int> _idsToRemove;
    bool _updateNotScheduled = true;
    int _nextAudioId = 0;
    OpenALAdapter::Device* _device = nullptr;
    OpenALAdapter::Context* _context = nullptr;
    std::unique_ptr<AudioEngineSessionHandler> _sessionHandler;
    // The main loop's scheduler, retained: the poll runs on it and decode threads hand over to it.
    Scheduler* _scheduler = nullptr;
    // Handed to functions queued for the main thread: they do nothing once the engine is gone.
    std::shared_ptr<AudioEngineImpl*> _alive;
};

} // namespace experimental
} // namespace kite
