#pragma once

#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/CDAudioSession.h"

namespace kite {
namespace experimental {

// Silences the id-based engine's device while the audio session is interrupted and lets it play
// on afterwards. Observes the session from construction to destruction.
class AudioEngineSessionHandler : public KiteAudio::CDAudioSessionDelegate
{
public:
    explicit AudioEngineSessionHandler(OpenALAdapter::Device* device);
    ~AudioEngineSessionHandler();
    AudioEngineSessionHandler(const AudioEngineSessionHandler&) = delete;
    AudioEngineSessionHandler& operator=(const AudioEngineSessionHandler&) = delete;

    void beginInterruption() override;
    void endInterruption() override;

private:
    OpenALAdapter::Device* _device;
};

} // namespace experimental
} // namespace kite
