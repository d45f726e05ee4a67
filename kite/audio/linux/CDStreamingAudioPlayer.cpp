/*
 * Streams a sound file through one OpenAL source, with a thread per player. The main thread edits
 * a shared command record under the mutex and wakes the thread, which copies the record, applies
 * it without the lock, tops up the queue and publishes the position. Buffers circulate between a
 * free list and a queue that mirrors the source's own. An epoch number, raised by play, pause and
 * seek, lets callers wait for their command and lets an outdated finish notice be dropped.
 */
#include "kite/audio/linux/CDStreamingAudioPlayer.h"

#include "kite/events/Scheduler.h"
#include "kite/audio/linux/SoundFileOpening.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace KiteAudio {

namespace {

using kite::OpenALAdapter;

constexpr int kBufferCount = 4;
// About 93 ms at 44100 Hz: four of them keep a third of a second queued ahead of the mixer.
constexpr std::int64_t kFramesPerBuffer = 4096;
// How often the streaming thread looks at its source when no command wakes it.
constexpr auto kServiceInterval = std::chrono::milliseconds(5);

} // namespace

// The open file with its facts and one buffer's worth of decoding space. The streaming thread
// reads through the file, while info stays as create left it, so duration and currentTime use it
// from the main thread. It is destroyed after the player's destructor has joined the thread, so
// the file is not closed during a read.
struct CDStreamingAudioPlayer::Decoder
{
    SNDFILE* file = nullptr;
    SF_INFO info{};
    OpenALAdapter::SampleFormat format = OpenALAdapter::SampleFormat::MONO16;
    std::vector<short> samples;

    ~Decoder()
    {
        if (file != nullptr)
            sf_close(file);
    }
};

std::shared_ptr<CDStreamingAudioPlayer>
CDStreamingAudioPlayer::create(OpenALAdapter::Device* device, const std::string& path)
{
    // No path is a name the file utilities did not find, which the front has said.
    if (device == nullptr || path.empty())
        return nullptr;
    std::unique_ptr<Decoder> decoder(new Decoder());
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    decoder->file = kite::openSoundFile(path, &decoder->info, &kind);
    if (decoder->file == nullptr)
    {
        // A refused file has the reader's line; a missing one never reached the decoder, whose
        // own error would read "No Error.".
        if (kind != kite::FileReader::Kind::Refused)
            kite::log("Audio: cannot open %s for streaming: %s", path.c_str(),
                      kite::whySoundFileFailed(kind));
        return nullptr;
    }
    const SF_INFO& info = decoder->info;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0)
    {
        kite::log("Audio: %s has %d channels at %d Hz and %lld frames; music needs 1 or 2 channels",
                  path.c_str(), info.channels, info.samplerate,
                  static_cast<long long>(info.frames));
        return nullptr;
    }
    decoder->format = info.channels == 1 ? OpenALAdapter::SampleFormat::MONO16
                                         : OpenALAdapter::SampleFormat::STEREO16;
    // Sized for interleaved samples: a stereo file needs 4096 * 2 = 8192 shorts.
    decoder->samples.resize(static_cast<size_t>(kFramesPerBuffer) * info.channels);

    std::shared_ptr<CDStreamingAudioPlayer> player(new CDStreamingAudioPlayer(std::move(decoder)));
    std::promise<bool> ready;
    std::future<bool> started = ready.get_future();
    // The context is made on the thread that will use it, so create has to wait for the answer. On
    // failure the thread has already cleaned up, and dropping the player joins it.
    player->_thread = std::thread(&CDStreamingAudioPlayer::run, player.get(), device, &ready);
    if (started.get())
        return player;
    kite::log("Audio: no OpenAL context for streaming %s", path.c_str());
    return nullptr;
}

CDStreamingAudioPlayer::CDStreamingAudioPlayer(std::unique_ptr<Decoder> decoder)
    : _decoder(std::move(decoder))
{
}

CDStreamingAudioPlayer::~CDStreamingAudioPlayer()
{
    {
        // Set under the lock so that the thread cannot test its wait condition, miss the change
        // and then sleep through the notice.
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
    // Released after the join, because the thread may still post a finish notice through this
    // scheduler.
    if (_scheduler != nullptr)
        _scheduler->release();
}

// Edits merge into one record: two volume changes before the thread wakes leave just the second.
// With a new epoch the caller blocks; if play raises the epoch from 4 to 5, it returns once the
// applied epoch reaches 5.
void CDStreamingAudioPlayer::command(const std::function<void(Commands&)>& change, bool newEpoch)
{
    std::unique_lock<std::mutex> lock(_mutex);
    change(_commands);
    if (newEpoch)
        ++_commands.epoch;
    _commandPending = true;
    _wake.notify_one();
    // Playing, pausing and seeking wait until the source has them, so that what the caller reads
    // next (playing state, position) already follows from them.
    if (newEpoch)
    {
        const std::uint64_t epoch = _commands.epoch;
        _applied.wait(lock, [this, epoch]() { return _appliedEpoch >= epoch; });
    }
}

void CDStreamingAudioPlayer::prepareToPlay()
{
    command([](Commands& c) { c.prepare = true; }, false);
}

void CDStreamingAudioPlayer::play()
{
    // The finish notice goes to the frame loop running now; asked here, on the main thread. The
    // player keeps that scheduler alive, as the loop may go before the music ends.
    const kite::NodeServices* services = kite::NodeServices::peek();
    kite::Scheduler* scheduler = services != nullptr ? services->scheduler : nullptr;
    if (scheduler != nullptr)
        scheduler->retain();
    // The swap happens under the lock and hands back the previous scheduler, which is released
    // after the command has been applied. Without a frame loop a null goes in, and no finish is
    // posted.
    command(
        [this, &scheduler](Commands& c) {
            c.wantPlaying = true;
            std::swap(_scheduler, scheduler);
        },
        true);
    if (scheduler != nullptr)
        scheduler->release();
}

void CDStreamingAudioPlayer::pause()
{
    command([](Commands& c) { c.wantPlaying = false; }, true);
}

void CDStreamingAudioPlayer::stop()
{
    pause();
}

bool CDStreamingAudioPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Gives what was asked for, not the source's state; the streaming thread clears it when the
    // last loop ends.
    return _commands.wantPlaying;
}

double CDStreamingAudioPlayer::duration() const
{
    return double(_decoder->info.frames) / _decoder->info.samplerate;
}

double CDStreamingAudioPlayer::currentTime() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return double(_positionFrame) / _decoder->info.samplerate;
}

void CDStreamingAudioPlayer::setCurrentTime(double seconds)
{
    const std::int64_t frames = _decoder->info.frames;
    // At 44100 Hz, 1.5 seconds gives frame 66150. The lower bound also matters to the command
    // record, where a negative frame means no seek.
    const std::int64_t frame = std::min(
        frames, std::max<std::int64_t>(0, std::llround(seconds * _decoder->info.samplerate)));
    command([frame](Commands& c) { c.seekFrame = frame; }, true);
}

long CDStreamingAudioPlayer::numberOfLoops() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _commands.loops;
}

void CDStreamingAudioPlayer::setNumberOfLoops(long loops)
{
    command([loops](Commands& c) { c.loops = loops; }, false);
}

float CDStreamingAudioPlayer::volume() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _commands.volume;
}

void CDStreamingAudioPlayer::setVolume(float volume)
{
    command([volume](Commands& c) { c.volume = volume; }, false);
}

void CDStreamingAudioPlayer::setFinishHandler(FinishHandler handler)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _finishHandler = std::move(handler);
}

void CDStreamingAudioPlayer::deliverFinish(std::uint64_t epoch)
{
    FinishHandler handler;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The epoch is compared again here because a play, pause or seek may have come between the
        // post and this call; the notice then belongs to playback that has been superseded.
        if (epoch != _commands.epoch)
            return;
        // Copied so that it runs without the lock: a handler that calls play would otherwise
        // deadlock on the mutex.
        handler = _finishHandler;
    }
    if (handler)
        handler();
}

void CDStreamingAudioPlayer::run(OpenALAdapter::Device* device, std::promise<bool>* ready)
{
    if (!openContext(device))
    {
        closeContext();
        ready->set_value(false);
        return;
    }
    ready->set_value(true);

    std::unique_lock<std::mutex> lock(_mutex);
    while (true)
    {
        // Returns on a command, on quitting or after the interval; a timeout goes through the same
        // steps, which is how the queue is kept full while nothing is asked.
        _wake.wait_for(lock, kServiceInterval, [this]() { return _quit || _commandPending; });
        if (_quit)
            break;
        const Commands taken = _commands;
        _commandPending = false;
        // Prepare and seek are one-time requests and are reset once taken, while the playing wish,
        // loops and volume stay in force for later rounds.
        _commands.prepare = false;
        _commands.seekFrame = -1;
        // Decoding and OpenAL calls run unlocked so that the main thread's getters do not wait for
        // them.
        lock.unlock();

        const bool finished = apply(taken);
        const std::int64_t frame = playingFrame();

        lock.lock();
        _positionFrame = frame;
        // A command given since these were taken wins over the end just reached.
        if (finished && taken.epoch == _commands.epoch)
        {
            _commands.wantPlaying = false;
            postFinish(taken.epoch);
        }
        // The epoch of the copy, not the current one: a command that arrived during apply has not
        // taken effect, so its caller must go on waiting for the next round.
        _appliedEpoch = taken.epoch;
        _applied.notify_all();
    }
    lock.unlock();
    closeContext();
}

// A failure returns at once and leaves what was made so far to closeContext.
bool CDStreamingAudioPlayer::openContext(OpenALAdapter::Device* device)
{
    // Made without attributes, so that the effects' context keeps what it has mixed so far.
    _context = OpenALAdapter::newContext(device);
    if (_context == nullptr || !OpenALAdapter::setThreadContext(_context))
        return false;
    if (OpenALAdapter::newSources(1, &_source) != OpenALAdapter::NO_ERROR)
        return false;
    unsigned buffers[kBufferCount];
    if (OpenALAdapter::newBuffers(kBufferCount, buffers) != OpenALAdapter::NO_ERROR)
        return false;
    _freeBuffers.assign(buffers, buffers + kBufferCount);
    OpenALAdapter::setRelative(_source, true);
    return true;
}

void CDStreamingAudioPlayer::closeContext()
{
    if (_context == nullptr)
        return;
    if (OpenALAdapter::threadContext() == _context)
    {
        if (_source != 0)
        {
            // Returns the queued names to the free list, so that the loop below deletes all the
            // buffers; OpenAL refuses to delete one still attached to a source.
            unqueueAll();
            OpenALAdapter::deleteSources(1, &_source);
        }
        for (unsigned name : _freeBuffers)
            OpenALAdapter::deleteBuffers(1, &name);
        OpenALAdapter::setThreadContext(nullptr);
    }
    OpenALAdapter::destroyContext(_context);
    _context = nullptr;
}

// Brings the source in line with the commands and returns true when the last loop has just ended.
// The seek comes before the start, so that the first buffers filled are from the new position.
bool CDStreamingAudioPlayer::apply(const Commands& commands)
{
    if (commands.volume != _appliedVolume)
    {
        _appliedVolume = commands.volume;
        // OpenAL rejects a negative gain, so such a volume becomes silence.
        OpenALAdapter::setGain(_source, std::max(0.0f, commands.volume));
    }
    if (commands.seekFrame >= 0)
        seek(commands.seekFrame, commands.loops);
    if (commands.wantPlaying && !_sourceRunning)
    {
        fill(commands.loops);
        OpenALAdapter::play(_source);
        _sourceRunning = true;
    }
    else if (!commands.wantPlaying && _sourceRunning)
    {
        OpenALAdapter::pause(_source);
        _sourceRunning = false;
    }
    else if (commands.prepare && _queued.empty())
    {
        fill(commands.loops);
    }
    return _sourceRunning && service(commands.loops);
}

void CDStreamingAudioPlayer::seek(std::int64_t frame, long loops)
{
    // The queue holds sound from the old position and must go first. This also stops the source,
    // so a running one is filled and started again below; a paused one stays empty until play or
    // prepare.
    unqueueAll();
    sf_seek(_decoder->file, frame, SEEK_SET);
    _decodeFrame = frame;
    _loopsDone = 0;
    _decoderDone = false;
    if (_sourceRunning)
    {
        fill(loops);
        OpenALAdapter::play(_source);
    }
}

// Decodes into free buffers until none is left or the file and its loops are used up. With 10000
// frames and one loop, the first call queues 4096, 4096 and 1808 frames, rewinds, and queues 4096
// more from the start; a later call ends at the second short read.
void CDStreamingAudioPlayer::fill(long loops)
{
    const int channels = _decoder->info.channels;
    // Loops granted after the end was reached: the file starts again.
    if (_decoderDone && (loops < 0 || _loopsDone < loops))
    {
        ++_loopsDone;
        sf_seek(_decoder->file, 0, SEEK_SET);
        _decodeFrame = 0;
        _decoderDone = false;
    }
    bool readSomething = true;
    while (!_freeBuffers.empty() && !_decoderDone)
    {
        const sf_count_t read =
            sf_readf_short(_decoder->file, _decoder->samples.data(), kFramesPerBuffer);
        if (read > 0)
        {
            const unsigned name = _freeBuffers.front();
            _freeBuffers.pop_front();
            OpenALAdapter::fillBuffer(name, _decoder->format, _decoder->samples.data(),
                                      static_cast<int>(read * channels * sizeof(short)),
                                      _decoder->info.samplerate);
            OpenALAdapter::queueBuffers(_source, 1, &name);
            // The start frame is kept with the buffer so that playingFrame can turn the source's
            // progress into a file position even across a rewind.
            _queued.push_back({name, _decodeFrame, read});
            _decodeFrame += read;
        }
        if (read == kFramesPerBuffer)
        {
            readSomething = true;
            continue;
        }
        // The end of the file: start it again while loops remain. Two empty reads in a row mean
        // the file cannot give more, so the loop ends there rather than spinning.
        const bool stuck = read <= 0 && !readSomething;
        readSomething = read > 0;
        if (!stuck && (loops < 0 || _loopsDone < loops))
        {
            ++_loopsDone;
            sf_seek(_decoder->file, 0, SEEK_SET);
            _decodeFrame = 0;
        }
        else
        {
            _decoderDone = true;
        }
    }
}

void CDStreamingAudioPlayer::unqueueAll()
{
    // The source has to be stopped before its queue can be detached; attaching buffer 0 then
    // releases all of it at once.
    OpenALAdapter::stop(_source);
    OpenALAdapter::attachBuffer(_source, 0);
    for (const QueuedBuffer& buffer : _queued)
        _freeBuffers.push_back(buffer.name);
    _queued.clear();
}

void CDStreamingAudioPlayer::unqueueProcessed()
{
    for (int processed = OpenALAdapter::processedBuffers(_source);
         processed > 0 && !_queued.empty(); --processed)
    {
        OpenALAdapter::unqueueBuffer(_source);
        // OpenAL gives buffers back in the order they were queued, so the front of the mirror is
        // the one just released.
        _freeBuffers.push_back(_queued.front().name);
        _queued.pop_front();
    }
}

bool CDStreamingAudioPlayer::service(long loops)
{
    // Played buffers are taken back first, as fill can use just the free ones. If the queue is
    // still empty afterwards, the decoder has nothing more to give.
    unqueueProcessed();
    fill(loops);
    if (OpenALAdapter::state(_source) == OpenALAdapter::SourceState::PLAYING)
        return false;
    if (!_queued.empty())
    {
        // The mixer ran dry before the next buffer came: carry on.
        OpenALAdapter::play(_source);
        return false;
    }
    // The last loop has been heard: back to the start, as a finished player rests.
    _sourceRunning = false;
    // The running flag is cleared before this, or seek would fill the queue and start the source
    // again.
    seek(0, loops);
    return true;
}

std::int64_t CDStreamingAudioPlayer::playingFrame() const
{
    // Nothing is queued after a seek without playing, so the position is where decoding will
    // begin.
    if (_queued.empty())
        return _decodeFrame;
    // Counted from the head of the queue. If the head holds 1808 frames from 8192 and the next
    // 4096 from frame 0, then 2000 played frames leave 192 in the second buffer, giving frame 192.
    std::int64_t remaining = OpenALAdapter::playedFrames(_source);
    for (const QueuedBuffer& buffer : _queued)
    {
        if (remaining < buffer.frames)
            return buffer.startFrame + remaining;
        remaining -= buffer.frames;
    }
    return _decodeFrame;
}

void CDStreamingAudioPlayer::postFinish(std::uint64_t epoch)
{
    if (_scheduler == nullptr)
        return;
    // A weak pointer, so a waiting notice does not keep the player alive. Once locked on the main
    // thread, it holds the player until the handler returns, even if the handler drops the owner's
    // pointer.
    std::weak_ptr<CDStreamingAudioPlayer> player = weak_from_this();
    _scheduler->performFunctionInMainThread([player, epoch]() {
        if (std::shared_ptr<CDStreamingAudioPlayer> alive = player.lock())
            alive->deliverFinish(epoch);
    });
}

} // namespace KiteAudio
