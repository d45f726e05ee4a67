/*
 * Plays movie sound by queuing 16-bit sample blocks on an OpenAL source. The output is registered
 * with the movie sink during static initialisation; openStream then takes the device from the
 * shared audio manager's sound engine and gives the new stream a context and source of its own.
 * Each queue() call first takes back the buffers already played, then fills one and appends it, so
 * buffers circulate between the free and queued lists. Source and buffer calls run with the
 * stream's context bound.
 */
#include "kite/audio/linux/MovieSoundOutput.h"

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/CDSoundEngine.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/AlContextBinding.h"
#include "kite/runtime/Log.h"

#include <vector>

namespace KiteAudio {

namespace {

using kite::OpenALAdapter;
using kite::experimental::AlContextBinding;

class OpenALMovieSound : public kite::MovieSoundStream
{
public:
    OpenALMovieSound(std::shared_ptr<CDSoundEngine> engine, OpenALAdapter::Context* context,
                     int sampleRate, OpenALAdapter::SampleFormat format, int channels)
        : _engine(std::move(engine))
        , _context(context)
        , _sampleRate(sampleRate)
        , _format(format)
        , _channels(channels)
    {
        AlContextBinding binding(_context);
        OpenALAdapter::newSources(1, &_source);
    }

    ~OpenALMovieSound() override
    {
        {
            // The inner scope ends the binding before the context is destroyed. Attaching buffer 0
            // empties the source's queue, since OpenAL refuses to delete a buffer still attached
            // to a source. _engine is released only after this body, so its reference outlasts the
            // context.
            AlContextBinding binding(_context);
            OpenALAdapter::stop(_source);
            OpenALAdapter::attachBuffer(_source, 0);
            OpenALAdapter::deleteSources(1, &_source);
            if (!_free.empty())
                OpenALAdapter::deleteBuffers(static_cast<int>(_free.size()), _free.data());
            if (!_queued.empty())
                OpenALAdapter::deleteBuffers(static_cast<int>(_queued.size()), _queued.data());
        }
        OpenALAdapter::destroyContext(_context);
    }

    void queue(const std::int16_t* interleaved, std::size_t frames) override
    {
        AlContextBinding binding(_context);
        // Played buffers must leave the queue before a restart, because playing a stopped source
        // begins again at the head of its queue.
        recycleProcessed();
        unsigned buffer = 0;
        if (_free.empty())
            OpenALAdapter::newBuffers(1, &buffer);
        else
        {
            buffer = _free.back();
            _free.pop_back();
        }
        // The size is in bytes: 1024 stereo frames give 1024 * 2 * 2 = 4096.
        OpenALAdapter::fillBuffer(buffer, _format, interleaved,
                                  static_cast<int>(frames * _channels * sizeof(std::int16_t)),
                                  _sampleRate);
        OpenALAdapter::queueBuffers(_source, 1, &buffer);
        _queued.push_back(buffer);
        // A source that ran dry stops by itself; sound queued later starts it again.
        if (_playing && OpenALAdapter::state(_source) != OpenALAdapter::SourceState::PLAYING)
            OpenALAdapter::play(_source);
    }

    void play() override
    {
        AlContextBinding binding(_context);
        _playing = true;
        OpenALAdapter::play(_source);
    }

    void pause() override
    {
        AlContextBinding binding(_context);
        _playing = false;
        OpenALAdapter::pause(_source);
    }

    void flush() override
    {
        // Drops sound not yet heard but keeps its buffers for reuse. Blocks queued afterwards wait
        // silently until play() is called.
        AlContextBinding binding(_context);
        _playing = false;
        OpenALAdapter::stop(_source);
        OpenALAdapter::attachBuffer(_source, 0);
        _free.insert(_free.end(), _queued.begin(), _queued.end());
        _queued.clear();
    }

private:
    // The caller must have bound the stream's context. OpenAL hands buffers back oldest first, so
    // erasing the front of _queued keeps the list in step with the source's own queue.
    void recycleProcessed()
    {
        const int processed = OpenALAdapter::processedBuffers(_source);
        for (int i = 0; i < processed && !_queued.empty(); ++i)
        {
            const unsigned buffer = OpenALAdapter::unqueueBuffer(_source);
            _queued.erase(_queued.begin());
            _free.push_back(buffer);
        }
    }

    // Keeps the device open as long as the stream plays on it.
    std::shared_ptr<CDSoundEngine> _engine;
    OpenALAdapter::Context* _context;
    int _sampleRate;
    OpenALAdapter::SampleFormat _format;
    int _channels;
    unsigned _source = 0;
    std::vector<unsigned> _queued;
    std::vector<unsigned> _free;
    // What the caller asked for, not the source's state: it stays true when the source runs dry,
    // which lets queue() restart it, and is false after pause() or flush().
    bool _playing = false;
};

} // namespace

MovieSoundOutput& MovieSoundOutput::shared()
{
    static MovieSoundOutput output;
    return output;
}

namespace {
// Movies play their sound here from program start: the video view finds the output through the
// platform's sink, so nothing above the audio folder has to know it.
const bool movieSoundInstalled = [] {
    kite::MovieSoundSink::install(&MovieSoundOutput::shared());
    return true;
}();
} // namespace

std::unique_ptr<kite::MovieSoundStream> MovieSoundOutput::openStream(int sampleRate, int channels)
{
    if (channels != 1 && channels != 2)
        return nullptr;
    std::shared_ptr<CDAudioManager> manager = CDAudioManager::sharedManager();
    std::shared_ptr<CDSoundEngine> engine = manager ? manager->soundEngine() : nullptr;
    // Manager, engine and device are checked in turn; if one is null, the caller gets no stream.
    OpenALAdapter::Device* device = engine ? engine->openALDevice() : nullptr;
    if (device == nullptr)
        return nullptr;
    OpenALAdapter::Context* context = OpenALAdapter::newContext(device);
    if (context == nullptr)
    {
        kite::log("Audio: no OpenAL context for a movie's sound");
        return nullptr;
    }
    return std::make_unique<OpenALMovieSound>(std::move(engine), context, sampleRate,
                                              channels == 1 ? OpenALAdapter::SampleFormat::MONO16
                                                            : OpenALAdapter::SampleFormat::STEREO16,
                                              channels);
}

} // namespace KiteAudio
