#include "kite/audio/linux/AudioEngineSessionHandler.h"

#include "kite/runtime/Log.h"

namespace kite {
namespace experimental {

AudioEngineSessionHandler::AudioEngineSessionHandler(OpenALAdapter::Device* device)
    : _device(device)
{
    KiteAudio::CDAudioSession::sharedSession()->addInterruptionObserver(this);
}

AudioEngineSessionHandler::~AudioEngineSessionHandler()
{
    KiteAudio::CDAudioSession::sharedSession()->removeInterruptionObserver(this);
}

// Pausing the device stops its mixing, so its sources hold their places until the end.
void AudioEngineSessionHandler::beginInterruption()
{
    OpenALAdapter::pauseDevice(_device);
}

void AudioEngineSessionHandler::endInterruption()
{
    if (!KiteAudio::CDAudioSession::sharedSession()->setActive(true))
        kite::log("Error setting audio session active! %d\n", -1);
    OpenALAdapter::resumeDevice(_device);
}

} // namespace experimental
} // namespace kite
