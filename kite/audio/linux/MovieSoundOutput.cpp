#include "kite/audio/linux/MovieSoundOutput.h"

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/CDSoundEngine.h"
#include "kite/audio/linux/AlContextBinding.h"
#include "kite/runtime/Log.h"

#include <AL/al.h>

#include <vector>

namespace KiteAudio {

namespace {

using kite::experimental::AlContextBinding;

class OpenALMovieSound : public kite::MovieSoundStream
{
public:
    OpenALMovieSound(std::shared_ptr<CDSoundEngine> engine, ALCcontext* context, int sampleRate,
                     ALenum format, int channels)
        : _engine(std::move(engine))
        , _context(context)
        , _sampleRate(sampleRate)
        , _format(format)
        , _channels(channels)
    {
        AlContextBinding binding(_context);
        alGenSources(1, &_source);
    }

    ~OpenALMovieSound() override
    {
        {
            AlContextBinding binding(_context);
            alSourceStop(_source);
            alSourcei(_source, AL_BUFFER, 0);
            alDeleteSources(1, &_source);
            if (!_free.empty())
                alDeleteBuffers(static_cast<ALsizei>(_free.size()), _free.data());
            if (!_queued.empty())
                alDeleteBuffers(static_cast<ALsizei>(_queued.size()), _queued.data());
        }
        alcDestroyContext(_context);
    }

    void queue(const std::int16_t* interleaved, std::size_t frames) override
    {
        AlContextBinding binding(_context);
        recycleProcessed();
        ALuint buffer = 0;
        if (_free.empty())
            alGenBuffers(1, &buffer);
        else
        {
            buffer = _free.back();
            _free.pop_back();
        }
        alBufferData(buffer, _format, interleaved,
                     static_cast<ALsizei>(frames * _channels * sizeof(std::int16_t)), _sampleRate);
        alSourceQueueBuffers(_source, 1, &buffer);
        _queued.push_back(buffer);
        // A source that ran dry stops by itself; sound queued later starts it again.
        if (_playing && state() != AL_PLAYING)
            alSourcePlay(_source);
    }

    void play() override
    {
        AlContextBinding binding(_context);
        _playing = true;
        alSourcePlay(_source);
    }

    void pause() override
    {
        AlContextBinding binding(_context);
        _playing = false;
        alSourcePause(_source);
    }

    void flush() override
    {
        AlContextBinding binding(_context);
        _playing = false;
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        _free.insert(_free.end(), _queued.begin(), _queued.end());
        _queued.clear();
    }

private:
    ALint state() const
    {
        ALint value = AL_STOPPED;
        alGetSourcei(_source, AL_SOURCE_STATE, &value);
        return value;
    }

    void recycleProcessed()
    {
        ALint processed = 0;
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !_queued.empty(); ++i)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_source, 1, &buffer);
            _queued.erase(_queued.begin());
            _free.push_back(buffer);
        }
    }

    // Keeps the device open as long as the stream plays on it.
    std::shared_ptr<CDSoundEngine> _engine;
    ALCcontext* _context;
    int _sampleRate;
    ALenum _format;
    int _channels;
    ALuint _source = 0;
    std::vector<ALuint> _queued;
    std::vector<ALuint> _free;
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
    ALCdevice* device = engine ? engine->openALDevice() : nullptr;
    if (device == nullptr)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr)
    {
        kite::log("Audio: no OpenAL context for a movie's sound");
        return nullptr;
    }
    return std::make_unique<OpenALMovieSound>(std::move(engine), context, sampleRate,
                                              channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                                              channels);
}

} // namespace KiteAudio
