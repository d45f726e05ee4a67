/*
 * Loads a list of sounds into the engine one after another, on whatever thread calls main, and
 * reports through the engine's progress value how far it has come.
 */
#include "kite/audio/CDAsynchBufferLoader.h"

#include "kite/audio/CDSoundEngine.h"
#include "kite/audio/linux/CDNotificationCenter.h"

namespace KiteAudio {

CDAsynchBufferLoader::CDAsynchBufferLoader(
    std::vector<std::shared_ptr<CDBufferLoadRequest>> loadRequests,
    std::shared_ptr<CDSoundEngine> soundEngine)
    : _loadRequests(std::move(loadRequests))
    , _soundEngine(std::move(soundEngine))
{
}

void CDAsynchBufferLoader::main()
{
    _soundEngine->setAsynchLoadProgress(0.0f);
    for (const auto& request : _loadRequests)
    {
        _soundEngine->loadBuffer(request->soundId(), request->filePath());
        // Four requests move the progress by 0.25 each. Rounding can leave the sum beside 1, so
        // the end value is set outright after the loop; an empty list never reaches this division.
        _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress()
                                            + 1.0f / _loadRequests.size());
    }
    _soundEngine->setAsynchLoadProgress(1.0f);
    CDNotificationCenter::defaultCenter()->postNotification(kCDN_AsynchLoadComplete);
}

} // namespace KiteAudio
