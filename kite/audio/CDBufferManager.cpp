/*
 * Turns file names into engine buffer ids, keeping a map of loaded files and a stack of ids given
 * back. A request looks in the map first, then takes an id and has the engine load into it; a
 * release undoes both steps.
 */
#include "kite/audio/CDBufferManager.h"

#include "kite/audio/CDSoundEngine.h"

namespace KiteAudio {

CDBufferManager::CDBufferManager(std::shared_ptr<CDSoundEngine> soundEngine)
    : _soundEngine(std::move(soundEngine))
{
    _loadedBuffers.reserve(64);
}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create)
{
    const auto found = _loadedBuffers.find(filePath);
    if (found != _loadedBuffers.end())
        return found->second;
    if (!create)
        return CD_NO_BUFFER_ID;
    int soundId;
    if (!_freedBuffers.empty())
    {
        soundId = _freedBuffers.back();
        _freedBuffers.pop_back();
    }
    else
    {
        soundId = _nextBufferId++;
    }
    if (_soundEngine->loadBuffer(soundId, filePath))
    {
        _loadedBuffers[filePath] = soundId;
        return soundId;
    }
    // A failed load hands its id back, so no number is lost and a later request tries the file
    // again.
    _freedBuffers.push_back(soundId);
    return CD_NO_BUFFER_ID;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath)
{
    const int soundId = bufferForFile(filePath, false);
    if (soundId == CD_NO_BUFFER_ID)
        return;
    _soundEngine->unloadBuffer(soundId);
    _loadedBuffers.erase(filePath);
    _freedBuffers.push_back(soundId);
}

} // namespace KiteAudio
