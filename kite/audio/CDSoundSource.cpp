/*
 * Drives one OpenAL source through the adapter, provided the engine can still be locked from the
 * weak reference. Each operation checks the engine first, then calls the adapter and takes the
 * error left behind, so a dead engine leaves the last error as it was. Muting is done here by
 * swapping the gain for zero, and the gain calls consult that state before touching the source.
 */
#include "kite/audio/CDSoundSource.h"

#include "kite/audio/CDSoundEngine.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/CDNotificationCenter.h"

namespace KiteAudio {

using kite::OpenALAdapter;

CDSoundSource::CDSoundSource(unsigned sourceId, int sourceIndex,
                             const std::shared_ptr<CDSoundEngine>& engine)
    : _sourceId(sourceId)
    , _sourceIndex(sourceIndex)
    , _engine(engine)
{
    // If this read fails, the kept gain stays at its initial 1.0.
    const float gain = OpenALAdapter::gain(sourceId);
    if (!recordError())
        _preMuteGain = gain;
}

CDSoundSource::~CDSoundSource()
{
    // The locked pointer keeps the engine alive during the call; with the engine gone there is no
    // slot to give back.
    if (auto live = engine())
        live->soundSourcePreRelease(_sourceIndex);
}

bool CDSoundSource::recordError()
{
    // Reading the OpenAL error also clears it, so call this once per operation; a success
    // overwrites an earlier failure.
    _lastError = OpenALAdapter::takeError();
    return _lastError != OpenALAdapter::NO_ERROR;
}

float CDSoundSource::pitch()
{
    float value = 0.0f;
    if (engine() == nullptr)
        return value;
    value = OpenALAdapter::pitch(_sourceId);
    recordError();
    return value;
}

void CDSoundSource::setPitch(float pitch)
{
    if (engine() == nullptr)
        return;
    OpenALAdapter::setPitch(_sourceId, pitch);
    recordError();
}

float CDSoundSource::gain()
{
    if (engine() == nullptr)
        return 0.0f;
    // The source itself reads 0 while muted, so the kept value is the answer.
    if (_mute)
        return _preMuteGain;
    const float value = OpenALAdapter::gain(_sourceId);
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
    OpenALAdapter::setGain(_sourceId, gain);
    recordError();
}

float CDSoundSource::pan()
{
    if (engine() == nullptr)
        return 0.0f;
    const float value = OpenALAdapter::pan(_sourceId);
    recordError();
    return value;
}

void CDSoundSource::setPan(float pan)
{
    if (engine() == nullptr)
        return;
    OpenALAdapter::setPan(_sourceId, pan);
    recordError();
}

bool CDSoundSource::looping()
{
    if (engine() == nullptr)
        return false;
    const bool value = OpenALAdapter::looping(_sourceId);
    recordError();
    return value;
}

void CDSoundSource::setLooping(bool looping)
{
    if (engine() == nullptr)
        return;
    OpenALAdapter::setLooping(_sourceId, looping);
    recordError();
}

bool CDSoundSource::isPlaying()
{
    if (engine() == nullptr)
        return false;
    // A paused source counts as not playing, and so does one whose state cannot be read, since the
    // adapter then reports STOPPED.
    const bool playing = OpenALAdapter::state(_sourceId) == OpenALAdapter::SourceState::PLAYING;
    recordError();
    return playing;
}

bool CDSoundSource::play()
{
    if (!_enabled || engine() == nullptr)
        return false;
    OpenALAdapter::play(_sourceId);
    if (!recordError())
        return true;
    // Only a failed play with no current context posts the notification; other errors just return
    // false.
    if (OpenALAdapter::currentContext() == nullptr)
        CDNotificationCenter::defaultCenter()->postNotification(kCDN_BadAlContext);
    return false;
}

bool CDSoundSource::transport(void (*call)(unsigned))
{
    if (engine() == nullptr)
        return false;
    call(_sourceId);
    return !recordError();
}

bool CDSoundSource::pause()
{
    return transport(&OpenALAdapter::pause);
}

bool CDSoundSource::stop()
{
    return transport(&OpenALAdapter::stop);
}

bool CDSoundSource::rewind()
{
    return transport(&OpenALAdapter::rewind);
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
        // Both gain calls must run before the flag is set, or the zero would be kept aside instead
        // of reaching the source. From 0.8, muting keeps 0.8 and sends 0; setGain(0.5) meanwhile
        // changes only the kept value, and unmuting sends 0.5.
        _preMuteGain = gain();
        setGain(0.0f);
        _mute = true;
    }
    else
    {
        // Cleared first, so that setGain reaches the source.
        _mute = false;
        setGain(_preMuteGain);
    }
}

void CDSoundSource::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Enabling again does not restart the sound.
    if (!enabled)
        stop();
}

} // namespace KiteAudio
