#include "kite/audio/linux/AudioEngineImpl.h"

#include "kite/audio/AudioEngine.h"
#include "kite/audio/linux/AlContextBinding.h"
#include "kite/audio/linux/AudioEngineSessionHandler.h"
#include "kite/audio/linux/AudioWorkerPool.h"
#include "kite/events/Scheduler.h"
#include "kite/platform/FileUtils.h"
#include "kite/scene/NodeServices.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace kite {
namespace experimental {

namespace {

const char* const kInit = "bool kite::experimental::AudioEngineImpl::init()";
const char* const kSetVolume = "void kite::experimental::AudioEngineImpl::setVolume(int, float)";
const char* const kSetLoop = "void kite::experimental::AudioEngineImpl::setLoop(int, bool)";
const char* const kPause = "bool kite::experimental::AudioEngineImpl::pause(int)";
const char* const kResume = "bool kite::experimental::AudioEngineImpl::resume(int)";
const char* const kStop = "bool kite::experimental::AudioEngineImpl::stop(int)";
const char* const kGetCurrentTime =
    "float kite::experimental::AudioEngineImpl::getCurrentTime(int)";
const char* const kSetCurrentTime =
    "bool kite::experimental::AudioEngineImpl::setCurrentTime(int, float)";
constexpr float kPollInterval = 0.05f;

// Logs the OpenAL error the last call left, with the operation and the id; true when there was one.
bool reportError(const char* operation, int audioId)
{
    const int error = OpenALAdapter::takeError();
    if (error == OpenALAdapter::NO_ERROR)
        return false;
    printf("%s: audio id = %d, error = %x\n", operation, audioId, error);
    return true;
}

int s_durationQueries = 0;

const SchedulerSelector kUpdate = static_cast<SchedulerSelector>(&AudioEngineImpl::update);

} // namespace

AudioEngineImpl::AudioEngineImpl()
    : _alive(std::make_shared<AudioEngineImpl*>(this))
{
}

AudioEngineImpl::~AudioEngineImpl()
{
    _alive.reset();
    if (!_updateNotScheduled)
        _scheduler->unschedule(kUpdate, this);
    // No decode may run while the players and caches go.
    _workerPool.reset();
    if (_scheduler != nullptr)
        _scheduler->release();
    _playersById.clear();
    _sessionHandler.reset();
    if (_context != nullptr)
    {
        {
            AlContextBinding binding(_context);
            for (unsigned source : _alSources)
                if (source != 0)
                {
                    OpenALAdapter::stop(source);
                    OpenALAdapter::attachBuffer(source, 0);
                }
            _cachesByPath.clear();
            OpenALAdapter::deleteSources(kMaxSources, _alSources);
        }
        OpenALAdapter::destroyContext(_context);
    }
    if (_device != nullptr)
        OpenALAdapter::closeDevice(_device);
}

bool AudioEngineImpl::init()
{
    // The main loop's scheduler, taken on the main thread: decode threads hand their results over
    // through its main-thread queue.
    _scheduler = NodeServices::get().scheduler;
    _scheduler->retain();
    _device = OpenALAdapter::openDevice();
    if (_device == nullptr)
        return false;
    _sessionHandler = std::make_unique<AudioEngineSessionHandler>(_device);
    _context = OpenALAdapter::newContext(_device);
    if (_context == nullptr)
        return false;
    AlContextBinding binding(_context);
    const int error = OpenALAdapter::newSources(kMaxSources, _alSources);
    if (error != OpenALAdapter::NO_ERROR)
    {
        std::fill(std::begin(_alSources), std::end(_alSources), 0);
        printf("%s:generating sources fail! error = %x\n", kInit, error);
        return false;
    }
    for (unsigned source : _alSources)
        _sourceInUse[source] = false;
    _workerPool = std::make_unique<AudioWorkerPool>();
    return true;
}

int AudioEngineImpl::play2d(const std::string& filePath, bool loop, float volume)
{
    if (_device == nullptr || _workerPool == nullptr)
        return AudioEngine::NO_AUDIO_ID;
    const unsigned* free = std::find_if(std::begin(_alSources), std::end(_alSources),
                                        [this](unsigned source) { return !_sourceInUse[source]; });
    if (free == std::end(_alSources))
        return AudioEngine::NO_AUDIO_ID;
    const unsigned source = *free;

    std::shared_ptr<AudioCache>& cache = _cachesByPath[filePath];
    if (cache == nullptr)
    {
        cache = std::make_shared<AudioCache>(_context);
        cache->fileFullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
        // The task shares the cache: dropped meanwhile, it is still there and does nothing.
        _workerPool->addTask([decoding = cache] { decoding->readDataTask(); });
    }
    const int audioId = _nextAudioId++;
    _playersById[audioId] = std::make_unique<AudioPlayer>(_context, source, loop, volume);
    _sourceInUse[source] = true;

    std::weak_ptr<AudioEngineImpl*> alive = _alive;
    const std::thread::id mainThread = std::this_thread::get_id();
    AudioCache* waitedFor = cache.get();
    Scheduler* mainLoop = _scheduler;
    cache->addReadyCallback([alive, mainThread, mainLoop, waitedFor, audioId] {
        const auto onMainThread = [alive, waitedFor, audioId] {
            std::shared_ptr<AudioEngineImpl*> engine = alive.lock();
            if (engine == nullptr)
                return;
            // Uncached meanwhile: nothing waits for this decode any more.
            for (auto& entry : (*engine)->_cachesByPath)
                if (entry.second.get() == waitedFor)
                {
                    (*engine)->playWhenCacheReady(entry.second, audioId);
                    return;
                }
        };
        if (std::this_thread::get_id() == mainThread)
            onMainThread();
        else
            mainLoop->performFunctionInMainThread(onMainThread);
    });

    if (_updateNotScheduled)
    {
        _updateNotScheduled = false;
        _scheduler->schedule(kUpdate, this, kPollInterval, false);
    }
    return audioId;
}

void AudioEngineImpl::playWhenCacheReady(const std::shared_ptr<AudioCache>& cache, int audioId)
{
    if (!cache->isReady())
    {
        queueRemoval(cache.get(), audioId);
        return;
    }
    auto player = _playersById.find(audioId);
    if (player == _playersById.end())
        return; // stopped while its file decoded
    if (player->second->play2d(cache))
        AudioEngine::audioIdStarted(audioId);
    else
        queueRemoval(nullptr, audioId);
}

void AudioEngineImpl::queueRemoval(AudioCache* failedCache, int audioId)
{
    if (failedCache != nullptr)
        _cachesToRemove.push_back(failedCache);
    _idsToRemove.push_back(audioId);
}

void AudioEngineImpl::freeSource(unsigned source)
{
    OpenALAdapter::attachBuffer(source, 0);
    _sourceInUse[source] = false;
}

void AudioEngineImpl::setVolume(int audioId, float volume)
{
    auto player = _playersById.find(audioId);
    if (player == _playersById.end())
        return;
    player->second->setVolumeValue(volume);
    if (!player->second->started())
        return;
    AlContextBinding binding(_context);
    OpenALAdapter::setGain(player->second->source(), volume);
    reportError(kSetVolume, audioId);
}

void AudioEngineImpl::setLoop(int audioId, bool loop)
{
    auto found = _playersById.find(audioId);
    if (found == _playersById.end())
        return;
    AudioPlayer& player = *found->second;
    if (!player.started())
        player.setLoopValue(loop);
    else if (player.streaming())
        player.setLoop(loop);
    else
    {
        player.setLoopValue(loop);
        AlContextBinding binding(_context);
        OpenALAdapter::setLooping(player.source(), loop);
        reportError(kSetLoop, audioId);
    }
}

bool AudioEngineImpl::pause(int audioId)
{
    auto player = _playersById.find(audioId);
    if (player == _playersById.end())
        return false;
    AlContextBinding binding(_context);
    OpenALAdapter::pause(player->second->source());
    return !reportError(kPause, audioId);
}

bool AudioEngineImpl::resume(int audioId)
{
    auto player = _playersById.find(audioId);
    if (player == _playersById.end())
        return false;
    AlContextBinding binding(_context);
    OpenALAdapter::play(player->second->source());
    return !reportError(kResume, audioId);
}

bool AudioEngineImpl::stop(int audioId)
{
    auto player = _playersById.find(audioId);
    if (player == _playersById.end())
        return false;
    AlContextBinding binding(_context);
    bool stopped = true;
    const unsigned source = player->second->source();
    if (player->second->started())
    {
        OpenALAdapter::stop(source);
        stopped = !reportError(kStop, audioId);
    }
    // The player first: a refill thread must be gone before its source is handed back.
    _playersById.erase(player);
    freeSource(source);
    return stopped;
}

void AudioEngineImpl::stopAll()
{
    _playersById.clear();
    AlContextBinding binding(_context);
    for (unsigned source : _alSources)
    {
        OpenALAdapter::stop(source);
        freeSource(source);
    }
}

float AudioEngineImpl::getDuration(int audioId)
{
    ++s_durationQueries;
    auto player = _playersById.find(audioId);
    if (player == _playersById.end() || !player->second->started())
        return AudioEngine::UNKNOWN_TIME;
    return player->second->cache()->duration;
}

float AudioEngineImpl::getCurrentTime(int audioId)
{
    auto player = _playersById.find(audioId);
    if (player == _playersById.end() || !player->second->started())
        return 0.0f;
    if (player->second->streaming())
        return player->second->currentTime();
    AlContextBinding binding(_context);
    const float seconds = OpenALAdapter::playedSeconds(player->second->source());
    const int error = OpenALAdapter::takeError();
    if (error != OpenALAdapter::NO_ERROR)
        printf("%s, audio id:%d,error code:%x", kGetCurrentTime, audioId, error);
    return seconds;
}

bool AudioEngineImpl::setCurrentTime(int audioId, float seconds)
{
    auto found = _playersById.find(audioId);
    if (found == _playersById.end() || !found->second->started())
        return false;
    AudioPlayer& player = *found->second;
    if (player.streaming())
        return player.setTime(seconds);
    const AudioCache& cache = *player.cache();
    const int64_t decoded = cache.bytesRead.load();
    if (decoded<cache.dataSize&& double(seconds) * cache.sampleRate * cache.bytesPerFrame> double(
            decoded))
    {
        printf("%s: audio id = %d\n", kSetCurrentTime, audioId);
        return false;
    }
    AlContextBinding binding(_context);
    OpenALAdapter::setPlayedSeconds(player.source(), seconds);
    reportError(kSetCurrentTime, audioId);
    return true;
}

void AudioEngineImpl::setFinishCallback(int audioId, const FinishCallback& callback)
{
    auto player = _playersById.find(audioId);
    if (player != _playersById.end())
        player->second->finishCallback = callback;
}

void AudioEngineImpl::dropCache(
    std::unordered_map<std::string, std::shared_ptr<AudioCache>>::iterator entry)
{
    entry->second->exitDecoding = true;
    _cachesByPath.erase(entry);
}

void AudioEngineImpl::uncache(const std::string& filePath)
{
    auto entry = _cachesByPath.find(filePath);
    if (entry != _cachesByPath.end())
        dropCache(entry);
}

void AudioEngineImpl::uncacheAll()
{
    while (!_cachesByPath.empty())
        dropCache(_cachesByPath.begin());
}

void AudioEngineImpl::update(float)
{
    struct Finished
    {
        int audioId;
        FinishCallback callback;
        std::string filePath;
    };
    std::vector<Finished> finished;
    const auto retire = [this, &finished](int audioId) {
        auto player = _playersById.find(audioId);
        if (player == _playersById.end())
            return;
        const unsigned source = player->second->source();
        finished.push_back(Finished{audioId, std::move(player->second->finishCallback),
                                    AudioEngine::filePathOf(audioId)});
        _playersById.erase(player);
        freeSource(source);
        AudioEngine::releaseAudioId(audioId);
    };

    {
        AlContextBinding binding(_context);
        std::vector<int> failedIds;
        std::vector<AudioCache*> failedCaches;
        failedIds.swap(_idsToRemove);
        failedCaches.swap(_cachesToRemove);
        for (int audioId : failedIds)
            retire(audioId);
        for (AudioCache* cache : failedCaches)
        {
            auto entry = std::find_if(_cachesByPath.begin(), _cachesByPath.end(),
                                      [cache](const auto& e) { return e.second.get() == cache; });
            if (entry != _cachesByPath.end())
                dropCache(entry);
        }

        std::vector<int> ended;
        for (const auto& entry : _playersById)
        {
            const AudioPlayer& player = *entry.second;
            if (!player.started() || (player.streaming() && !player.streamEnded()))
                continue;
            if (OpenALAdapter::state(player.source()) == OpenALAdapter::SourceState::STOPPED)
                ended.push_back(entry.first);
        }
        // In play order, so that finish callbacks run in the order the sounds began.
        std::sort(ended.begin(), ended.end());
        for (int audioId : ended)
            retire(audioId);

        if (_playersById.empty() && !_updateNotScheduled)
        {
            _scheduler->unschedule(kUpdate, this);
            _updateNotScheduled = true;
        }
    }
    // Last, with every table settled: a callback may play or stop sounds.
    for (Finished& done : finished)
        if (done.callback)
            done.callback(done.audioId, done.filePath);
}

int AudioEngineImpl::durationQueries()
{
    return s_durationQueries;
}

AudioCache* AudioEngineImpl::cacheForPath(const std::string& filePath) const
{
    auto entry = _cachesByPath.find(filePath);
    return entry == _cachesByPath.end() ? nullptr : entry->second.get();
}

AudioPlayer* AudioEngineImpl::playerForId(int audioId) const
{
    auto player = _playersById.find(audioId);
    return player == _playersById.end() ? nullptr : player->second.get();
}

bool AudioEngineImpl::isPollScheduled() const
{
    return _scheduler != nullptr && _scheduler->isScheduled(kUpdate, this);
}

} // namespace experimental
} // namespace kite
