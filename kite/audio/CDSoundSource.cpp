#include "kite/audio/CDSoundSource.h"

#include "kite/audio/linux/CDNotificationCenter.h"
#include "kite/audio/CDSoundEngine.h"

#include <AL/alc.h>

namespace KiteAudio {

CDSoundSource::CDSoundSource(ALuint sourceId, int sourceIndex,
                             const std::shared_ptr<CDSoundEngine>& engine)
    : _sourceId(sourceId)
    , _sourceIndex(sourceIndex)
    , _engine(engine)
{
    alGetSourcef(_sourceId, AL_GAIN, &_preMuteGain);
    recordError();
}

CDSoundSource::~CDSoundSource()
{
    if (auto live = engine())
        live->soundSourcePreRelease(_sourceIndex);
}

void CDSoundSource::recordError()
{
    _lastError = alGetError();
}

float CDSoundSource::pitch()
{
    float value = 0.0f;
    if (engine() == nullptr)
        return value;
    alGetSourcef(_sourceId, AL_PITCH, &value);
    recordError();
    return value;
}

void CDSoundSource::setPitch(float pitch)
{
    if (engine() == nullptr)
        return;
    alSourcef(_sourceId, AL_PITCH, pitch);
    recordError();
}

float CDSoundSource::gain()
{
    if (engine() == nullptr)
        return 0.0f;
    if (_mute)
        return _preMuteGain;
    float value = 0.0f;
    alGetSourcef(_sourceId, AL_GAIN, &value);
    recordError();
    return value;
}

void CDSoundSource::setGain(float gain)
{
    if (engine() == nullptr)
        return;
    if (_mute)
    {
        _preMuteGain = gain;
        return;
    }
    alSourcef(_sourceId, AL_GAIN, gain);
    recordError();
}

float CDSoundSource::pan()
{
    float position[3] = {};
    if (engine() == nullptr)
        return 0.0f;
    alGetSourcefv(_sourceId, AL_POSITION, position);
    recordError();
    return position[0];
}

void CDSoundSource::setPan(float pan)
{
    if (engine() == nullptr)
        return;
    alSource3f(_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    recordError();
}

void CDSoundSource::setLooping(bool looping)
{
    if (engine() == nullptr)
        return;
    alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    recordError();
}

bool CDSoundSource::isPlaying()
{
    ALint state = AL_STOPPED;
    if (engine() == nullptr)
        return false;
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    recordError();
    return state == AL_PLAYING;
}

bool CDSoundSource::play()
{
    if (!_enabled || engine() == nullptr)
        return false;
    alSourcePlay(_sourceId);
    recordError();
    if (_lastError == AL_NO_ERROR)
        return true;
    if (alcGetCurrentContext() == nullptr)
        CDNotificationCenter::defaultCenter()->postNotification(kCDN_BadAlContext);
    return false;
}

namespace {

// One transport call on a live engine's source; true when OpenAL reported no error.
template <class Call>
bool transport(bool engineLives, Call call, ALenum& lastError)
{
    if (!engineLives)
        return false;
    call();
    lastError = alGetError();
    return lastError == AL_NO_ERROR;
}

} // namespace

bool CDSoundSource::pause()
{
    return transport(
        engine() != nullptr, [this] { alSourcePause(_sourceId); }, _lastError);
}

bool CDSoundSource::stop()
{
    return transport(
        engine() != nullptr, [this] { alSourceStop(_sourceId); }, _lastError);
}

bool CDSoundSource::rewind()
{
    return transport(
        engine() != nullptr, [this] { alSourceRewind(_sourceId); }, _lastError);
}

void CDSoundSource::setSoundId(int soundId)
{
    if (auto live = engine())
        live->soundSourceAttachToBuffer(*this, soundId);
}

float CDSoundSource::durationInSeconds()
{
    auto live = engine();
    return live == nullptr ? 0.0f : live->bufferDurationInSeconds(_soundId);
}

void CDSoundSource::setMute(bool mute)
{
    if (mute == _mute)
        return;
    if (mute)
    {
        _preMuteGain = gain();
        setGain(0.0f);
        _mute = true;
    }
    else
    {
        _mute = false;
        setGain(_preMuteGain);
    }
}

void CDSoundSource::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!enabled)
        stop();
}

} // namespace KiteAudio
