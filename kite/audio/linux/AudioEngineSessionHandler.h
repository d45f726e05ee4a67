#pragma once

#include "kite/audio/linux/CDAudioSession.h"

#include <AL/alc.h>

namespace kite {
namespace experimental {

// Silences the id-based engine's device while the audio session is interrupted and lets it play
// on afterwards. Observes the session from construction to destruction.
class AudioEngineSessionHandler : public KiteAudio::CDAudioSessionDelegate
{
public:
    explicit AudioEngineSessionHandler(ALCdevice* device);
    ~AudioEngineSessionHandler();
    AudioEngineSessionHandler(const AudioEngineSessionHandler&) = delete;
    AudioEngineSessionHandler& operator=(const AudioEngineSessionHandler&) = delete;

    void beginInterruption() override;
    void endInterruption() override;

private:
    ALCdevice* _device;
};

} // namespace experimental
} // namespace kite
