/*
 * Decodes a movie on a worker thread into a queue of pictures and a queue of sound, from which
 * callers take what is due at a given time. One mutex guards the queues and the state around them;
 * the stream itself is used by the worker alone, without the lock. _wake tells the worker about
 * room in the queues, a seek or the end of the decoder, and _changed tells a waiting caller about
 * new output or status. Each seek raises _generation, so output of a step begun earlier is
 * recognised and dropped.
 */
#include "kite/platform/linux/MovieDecoder.h"

#include <algorithm>

namespace kite {

namespace {

// The worker rests once this many pictures and this much sound wait; a badly interleaved file may
// push one queue past its share while the other fills, up to the hard limits.
constexpr std::size_t kPicturesAhead = 4;
// Counted in sample frames, one sample per channel, so this is half a second of sound and the hard
// limit below is four seconds.
constexpr std::size_t kSoundFramesAhead = MovieStream::kSampleRate / 2;
constexpr std::size_t kPictureLimit = 12;
constexpr std::size_t kSoundFrameLimit = MovieStream::kSampleRate * 4;

} // namespace

// Hands a decoding step's output to the queues, stamped with the seek generation it began in.
class MovieDecoder::Collector : public MovieStreamOutput
{
public:
    Collector(MovieDecoder& owner, std::uint64_t generation)
        : _owner(owner)
        , _generation(generation)
    {
    }
    void picture(MoviePicture&& picture) override
    {
        _owner.pushPicture(_generation, std::move(picture));
    }
    void sound(double time, const std::int16_t* samples, std::size_t frames) override
    {
        _owner.pushSound(_generation, time, samples, frames);
    }

private:
    MovieDecoder& _owner;
    std::uint64_t _generation;
};

MovieDecoder::MovieDecoder(std::string location, Origin origin, int maxPictureSize)
{
    // Started in the body, when the other members are already constructed, since run uses the
    // mutex and condition variables at once.
    _worker = std::thread(&MovieDecoder::run, this, std::move(location), origin, maxPictureSize);
}

MovieDecoder::~MovieDecoder()
{
    {
        // Setting _quit under the lock keeps the worker from missing it between testing its wait
        // condition and going to sleep. _abort is for a worker busy inside the stream, which was
        // given that flag's address.
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
    }
    _abort = true;
    _wake.notify_all();
    _worker.join();
}

void MovieDecoder::run(std::string location, Origin origin, int maxPictureSize)
{
    // Opening runs without the lock, so status() and the other calls do not block meanwhile.
    std::unique_ptr<MovieStream> stream =
        origin == Origin::Url ? MovieStream::openUrl(location, maxPictureSize, &_abort)
                              : MovieStream::openFile(location, maxPictureSize, &_abort);
    {
        // The status and the track flags change together, so a caller that sees Ready also finds
        // the right flags.
        std::lock_guard<std::mutex> lock(_mutex);
        _status = stream ? Status::Ready : Status::Failed;
        if (stream)
        {
            _hasVideo = stream->hasVideo();
            _hasAudio = stream->hasAudio();
        }
    }
    _changed.notify_all();
    if (!stream)
        return;

    for (;;)
    {
        std::uint64_t generation = 0;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _quit || _seekPending || !mustWait(); });
            if (_quit)
                return;
            if (_seekPending)
            {
                // Cleared before the lock is released: a seek that arrives during stream->seek
                // sets it again and is served on the next turn. Several seeks made before the
                // worker gets here collapse into the last target.
                _seekPending = false;
                const double target = _seekTarget;
                lock.unlock();
                stream->seek(target);
                continue;
            }
            generation = _generation;
        }
        Collector collector(*this, generation);
        const MovieStream::Step step = stream->decodeNext(collector);
        if (step == MovieStream::Step::End)
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // An End reached by a step that began before a seek says nothing about the new
            // position. Taking it over would put the worker to rest with nothing decoded there.
            if (generation == _generation)
                _ended = true;
        }
        _changed.notify_all();
    }
}

// Called with _mutex held. A missing track counts as full, so a movie without sound rests at 4
// pictures. With both tracks, 4 pictures and a tenth of a second of sound let decoding go on,
// until the sound reaches its share or the pictures reach 12.
bool MovieDecoder::mustWait() const
{
    if (_ended)
        return true;
    const bool picturesFull = !_hasVideo || _pictures.size() >= kPicturesAhead;
    const bool soundFull = !_hasAudio || _soundFrames >= kSoundFramesAhead;
    return (picturesFull && soundFull) || _pictures.size() >= kPictureLimit
           || _soundFrames >= kSoundFrameLimit;
}

void MovieDecoder::pushPicture(std::uint64_t generation, MoviePicture&& picture)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A picture still showing at the seek's target is kept: for a target of 10 s, one at 9.98 s
    // lasting 0.04 s stays, while one that ends at 10 s or before is dropped.
    if (generation != _generation || picture.time + picture.duration <= _dropBefore)
        return;
    if (!_pictures.empty() && picture.time < 0)
        picture.time = _pictures.back().time + _pictures.back().duration;
    _pictures.push_back(std::move(picture));
}

void MovieDecoder::pushSound(std::uint64_t generation, double time, const std::int16_t* samples,
                             std::size_t frames)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (generation != _generation)
        return;
    if (time < 0)
        time = _sound.empty() ? _dropBefore
                              : _sound.back().time
                                    + double(_sound.back().samples.size() / MovieStream::kChannels)
                                          / MovieStream::kSampleRate;
    // Trim what lies before a seek's target.
    if (time < _dropBefore)
    {
        // For a target of 10 s, a chunk at 9.5 s loses its first kSampleRate / 2 frames and then
        // starts at 10 s. A chunk that ends before the target is skipped whole and not queued.
        const auto skip = std::min(
            frames, static_cast<std::size_t>((_dropBefore - time) * MovieStream::kSampleRate));
        samples += skip * MovieStream::kChannels;
        frames -= skip;
        time += double(skip) / MovieStream::kSampleRate;
    }
    if (frames == 0)
        return;
    _sound.push_back(
        {time, std::vector<std::int16_t>(samples, samples + frames * MovieStream::kChannels)});
    // Must match the frames held in _sound, because mustWait relies on it; taking sound and
    // seeking adjust it too.
    _soundFrames += frames;
}

MovieDecoder::Status MovieDecoder::status() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _status;
}

bool MovieDecoder::hasVideo() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _hasVideo;
}

bool MovieDecoder::hasAudio() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _hasAudio;
}

bool MovieDecoder::takePicturesDueAt(double time, MoviePicture& latest,
                                     std::chrono::milliseconds timeout, bool& allKnown)
{
    // Fixed once, so repeated wake-ups do not lengthen the total wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool took = false;
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;)
    {
        bool tookNow = false;
        // Later due pictures overwrite earlier ones. With pictures at 0, 0.04 and 0.08 s and a
        // time of 0.05, latest ends up as the one at 0.04 and the one at 0.08 stays queued.
        while (!_pictures.empty() && _pictures.front().time <= time)
        {
            latest = std::move(_pictures.front());
            _pictures.pop_front();
            tookNow = true;
        }
        if (tookNow)
        {
            took = true;
            // The worker may be resting on a full queue, and the wait below needs it to decode
            // further.
            _wake.notify_all();
        }
        // Due pictures are already removed, so one still queued lies after `time` and shows that
        // no due picture is outstanding. An empty queue proves nothing until the stream has ended,
        // failed or turned out to have no video.
        const bool known = _status == Status::Failed || _ended
                           || (_status == Status::Ready && (!_hasVideo || !_pictures.empty()));
        allKnown = known;
        if (known || _changed.wait_until(lock, deadline) == std::cv_status::timeout)
            return took;
    }
}

void MovieDecoder::takeSoundBefore(double time, std::vector<std::int16_t>& samples)
{
    bool took = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Whole chunks are taken, so the sound can run past `time`: a chunk at 1.9 s lasting 0.2 s
        // is taken for a time of 2.0 and reaches 2.1.
        while (!_sound.empty() && _sound.front().time < time)
        {
            const auto& chunk = _sound.front().samples;
            samples.insert(samples.end(), chunk.begin(), chunk.end());
            _soundFrames -= chunk.size() / MovieStream::kChannels;
            _sound.pop_front();
            took = true;
        }
    }
    if (took)
        _wake.notify_all();
}

bool MovieDecoder::drained() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Empty queues alone could just mean that the worker is behind, so _ended is required too. A
    // movie that failed to open never counts as drained.
    return _status == Status::Ready && _ended && _pictures.empty() && _sound.empty();
}

void MovieDecoder::seek(double seconds)
{
    {
        // All of this changes under one lock, so the worker cannot add old output between the
        // clearing and the new generation. Clearing _ended lets a worker resting at the end of the
        // movie decode again. A seek made while the movie is still opening stays pending until it
        // is open.
        std::lock_guard<std::mutex> lock(_mutex);
        _pictures.clear();
        _sound.clear();
        _soundFrames = 0;
        _ended = false;
        _seekPending = true;
        _seekTarget = seconds;
        _dropBefore = seconds;
        ++_generation;
    }
    _wake.notify_all();
}

} // namespace kite
