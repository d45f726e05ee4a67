/*
 * Starts a sound on its OpenAL source and, for a streamed one, keeps the buffer queue filled from
 * a second thread. play2d sets up and starts the source, then hands a stream to
 * rotateBufferThread, which wakes at intervals and has refill replace the played buffers. Both
 * threads share atomics, so on a stream setLoop and setTime only leave a request for the next
 * refill. _exitThread is set by the destructor to stop the thread, and by the thread itself when
 * the sound ends.
 */
#include "kite/audio/linux/AudioPlayer.h"

#include "kite/audio/linux/AlContextBinding.h"
#include "kite/audio/linux/SoundFileOpening.h"
#include "kite/runtime/FileReader.h"

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace kite {
namespace experimental {

namespace {

const char* const kPlay2d =
    "bool kite::experimental::AudioPlayer::play2d(kite::experimental::AudioCache *)";
const char* const kRotateBufferThread =
    "void kite::experimental::AudioPlayer::rotateBufferThread(int)";
// The queued buffers have to outlast this pause between rounds, or the source runs dry.
constexpr auto kRefillInterval = std::chrono::milliseconds(75);

// Shared by all players: the first refill thread to exchange it for 0 takes the whole delay.
std::atomic<double> s_nextRefillDelay{0.0};

} // namespace

AudioPlayer::AudioPlayer(OpenALAdapter::Context* context, unsigned source, bool loop, float volume)
    : _context(context)
    , _volume(volume)
    , _loop(loop)
    , _alSource(source)
{
}

AudioPlayer::~AudioPlayer()
{
    _exitThread = true;
    if (_refillThread.joinable())
    {
        {
            // Without this lock, a thread that had just found _exitThread false but was not yet
            // waiting would miss the notify and sleep out its interval.
            std::lock_guard<std::mutex> lock(_sleepMutex);
        }
        _sleepCondition.notify_all();
        _refillThread.join();
    }
    if (_streaming)
    {
        // Follows the join because the thread uses these buffers too. OpenAL refuses to delete a
        // buffer that is still queued, so the queue is detached first.
        AlContextBinding binding(_context);
        OpenALAdapter::stop(_alSource);
        OpenALAdapter::attachBuffer(_alSource, 0);
        OpenALAdapter::deleteBuffers(AudioCache::kQueueBufferCount, _bufferIds);
    }
}

void AudioPlayer::delayNextRefillForTesting(double seconds)
{
    s_nextRefillDelay = seconds;
}

bool AudioPlayer::play2d(const std::shared_ptr<AudioCache>& cache)
{
    if (cache == nullptr || !cache->isReady())
        return false;
    _audioCache = cache;
    AlContextBinding binding(_context);
    // Clears what an earlier sound left: a source holding a static buffer refuses queued ones.
    OpenALAdapter::attachBuffer(_alSource, 0);
    OpenALAdapter::setPitch(_alSource, 1.0f);
    OpenALAdapter::setGain(_alSource, _volume);
    if (cache->isStreamed())
    {
        _streaming = true;
        const int error = OpenALAdapter::newBuffers(AudioCache::kQueueBufferCount, _bufferIds);
        if (error != OpenALAdapter::NO_ERROR)
        {
            printf("%s:alGenBuffers error code:%x", kPlay2d, error);
            return false;
        }
        for (int i = 0; i < AudioCache::kQueueBufferCount; ++i)
            OpenALAdapter::fillBuffer(_bufferIds[i], cache->format, cache->queueBuffers[i].data(),
                                      cache->queueBufferSizes[i], cache->sampleRate);
        // Streamed looping is the refill thread's: the source itself never loops.
        OpenALAdapter::setLooping(_alSource, false);
        OpenALAdapter::queueBuffers(_alSource, AudioCache::kQueueBufferCount, _bufferIds);
    }
    else
    {
        OpenALAdapter::setLooping(_alSource, _loop);
        OpenALAdapter::attachBuffer(_alSource, cache->alBufferId);
    }
    // Drops any older error, so the check below reports the play alone.
    OpenALAdapter::takeError();
    OpenALAdapter::play(_alSource);
    _started = true;
    const int error = OpenALAdapter::takeError();
    if (error != OpenALAdapter::NO_ERROR)
    {
        printf("%s:alSourcePlay error code:%x\n", kPlay2d, error);
        return false;
    }
    // Started only once the source plays: a source reused from an earlier sound is stopped, and
    // a stopped source counts every queued buffer as played.
    if (_streaming)
        _refillThread = std::thread(&AudioPlayer::rotateBufferThread, this,
                                    AudioCache::kQueueBufferCount * cache->queueBufferFrames);
    return true;
}

bool AudioPlayer::setTime(float seconds)
{
    // The comparisons are negated so that NaN is refused too.
    if (!_streaming || _exitThread || !(seconds >= 0.0f) || !(seconds < _audioCache->duration))
        return false;
    // Stored before the flag, so a refill that sees the flag finds the new time. Buffers already
    // queued play out first.
    _currentTime = seconds;
    _timeDirty = true;
    return true;
}

bool AudioPlayer::setLoop(bool loop)
{
    if (_exitThread)
        return false;
    _loop = loop;
    return true;
}

// offsetFrame skips what play2d has queued from the cache: with three buffers of 1000 frames each,
// reading starts at frame 3000.
void AudioPlayer::rotateBufferThread(int offsetFrame)
{
    AlContextBinding binding(_context);
    SF_INFO info{};
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    SNDFILE* file = kite::openSoundFile(_audioCache->fileFullPath, &info, &kind);
    if (file == nullptr)
    {
        kite::reportSoundFileFailed(kRotateBufferThread, _audioCache->fileFullPath, kind);
        _exitThread = true;
        return;
    }
    if (offsetFrame != 0)
        sf_seek(file, offsetFrame, SEEK_SET);
    std::vector<char> chunk(static_cast<size_t>(_audioCache->queueBufferBytes));
    while (!_exitThread)
    {
        const double delay = s_nextRefillDelay.exchange(0.0);
        if (delay > 0.0)
        {
            std::unique_lock<std::mutex> lock(_sleepMutex);
            _sleepCondition.wait_for(lock, std::chrono::duration<double>(delay),
                                     [this] { return _exitThread.load(); });
        }
        using State = OpenALAdapter::SourceState;
        // A stopped source has all its buffers processed, so the loop below renews them before the
        // source is played again. A paused source matches neither state and is left alone until a
        // later round.
        const State state = OpenALAdapter::state(_alSource);
        if (state == State::PLAYING || state == State::STOPPED)
        {
            for (int processed = OpenALAdapter::processedBuffers(_alSource);
                 processed > 0 && !_exitThread; --processed)
            {
                // After a false return the buffers still queued play on to their end.
                if (!refill(file, chunk, OpenALAdapter::unqueueBuffer(_alSource)))
                    _exitThread = true;
            }
            // A source that ran dry while the thread was late has more to play: the sound goes
            // on instead of ending early.
            if (state == State::STOPPED && !_exitThread)
                OpenALAdapter::play(_alSource);
        }
        if (_exitThread)
            break;
        std::unique_lock<std::mutex> lock(_sleepMutex);
        _sleepCondition.wait_for(lock, kRefillInterval, [this] { return _exitThread.load(); });
    }
    sf_close(file);
}

// Reads the next chunk into a played buffer and queues it again; false at the end of a sound that
// does not loop (the buffer then stays off the queue).
bool AudioPlayer::refill(void* handle, std::vector<char>& chunk, unsigned buffer)
{
    SNDFILE* file = static_cast<SNDFILE*>(handle);
    const AudioCache& cache = *_audioCache;
    if (_timeDirty.exchange(false))
        sf_seek(file, static_cast<sf_count_t>(_currentTime.load() * cache.sampleRate), SEEK_SET);
    else
    {
        // Each refill moves the position on by one buffer length; after a seek it already holds
        // the requested time.
        float time = _currentTime.load() + AudioCache::kQueueBufferSeconds;
        if (time > cache.duration)
            time = _loop ? 0.0f : cache.duration;
        _currentTime = time;
    }
    short* samples = reinterpret_cast<short*>(chunk.data());
    sf_count_t frames = sf_readf_short(file, samples, cache.queueBufferFrames);
    if (frames <= 0)
    {
        if (!_loop)
            return false;
        // A looping sound rewinds at the end of the file and reads once more. A second empty read
        // ends the stream, as there is nothing to repeat.
        sf_seek(file, 0, SEEK_SET);
        frames = sf_readf_short(file, samples, cache.queueBufferFrames);
        if (frames <= 0)
            return false;
    }
    // The last chunk may be short, so the size follows the frames read: 500 frames of 4 bytes fill
    // 2000 bytes.
    OpenALAdapter::fillBuffer(buffer, cache.format, samples,
                              static_cast<int>(frames * cache.bytesPerFrame), cache.sampleRate);
    OpenALAdapter::queueBuffers(_alSource, 1, &buffer);
    return true;
}

} // namespace experimental
} // namespace kite
