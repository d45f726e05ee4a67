#include "kite/audio/SimpleAudioEngine.h"

#include "kite/runtime/Log.h"

namespace KiteAudio {

namespace {
SimpleAudioEngine* s_sharedEngine = nullptr;
}

SimpleAudioEngine* SimpleAudioEngine::getInstance()
{
    if (s_sharedEngine == nullptr)
        s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

void SimpleAudioEngine::end()
{
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    kite::log("SimpleAudioEngine: pause background music (no audio output yet)");
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    kite::log("SimpleAudioEngine: resume background music (no audio output yet)");
}

} // namespace KiteAudio
