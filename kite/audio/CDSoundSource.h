#pragma once

#include "kite/audio/CDAudioInterruptProtocol.h"
#include "kite/audio/CDAudioTransportProtocol.h"

#include <memory>

namespace KiteAudio {

class CDSoundEngine;

// One source of the sound engine held for as long as this object lives, so native code can keep
// adjusting one playing effect (pitch, pan, gain, looping) instead of firing and forgetting it.
// Its slot stays locked in the engine's source groups until the last owner lets go. The engine
// is held weakly: once it is gone, every operation answers false or zero.
class CDSoundSource : public CDAudioInterruptProtocol, public CDAudioTransportProtocol
{
public:
    CDSoundSource(unsigned sourceId, int sourceIndex, const std::shared_ptr<CDSoundEngine>& engine);
    ~CDSoundSource() override;
    CDSoundSource(const CDSoundSource&) = delete;
    CDSoundSource& operator=(const CDSoundSource&) = delete;

    float pitch();
    void setPitch(float pitch);
    // While muted the gain is kept aside and the source stays silent.
    float gain();
    void setGain(float gain);
    // The x of the source's position.
    float pan();
    void setPan(float pan);
    bool looping();
    void setLooping(bool looping);
    bool isPlaying();

    // A disabled source refuses to play.
    bool play() override;
    bool pause() override;
    bool stop() override;
    bool rewind() override;

    // The sound attached, -1 before any. Setting attaches that sound's buffer; the id changes only
    // when that works.
    int soundId() const { return _soundId; }
    void setSoundId(int soundId);
    float durationInSeconds();

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    // Disabling also stops the source.
    void setEnabled(bool enabled) override;

    unsigned sourceId() const { return _sourceId; }
    // The OpenAL error the last call that reached the source left (OpenALAdapter::NO_ERROR for
    // none).
    int lastError() const { return _lastError; }

private:
    friend class CDSoundEngine;

    // The engine while it lives; every call that reaches OpenAL takes the error it leaves into
    // lastError, so that none is left for the next caller.
    std::shared_ptr<CDSoundEngine> engine() const { return _engine.lock(); }
    // True when the calls before left an error.
    bool recordError();
    // One transport call on a live engine's source; true when OpenAL reported no error.
    bool transport(void (*call)(unsigned));

    unsigned _sourceId;
    int _sourceIndex;
    std::weak_ptr<CDSoundEngine> _engine;
    int _soundId = -1;
    int _lastError = 0;
    float _preMuteGain = 1.0f;
    bool _enabled = true;
    bool _mute = false;
};

} // namespace KiteAudio
