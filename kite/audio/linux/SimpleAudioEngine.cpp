/*
 * Fronts the audio manager, sound engine and buffer manager with one process-wide object. Music
 * calls go to the audio manager; effect calls first turn a file name into a buffer id through the
 * buffer manager, then play that id on the sound engine. The engine is built on the first
 * sharedEngine() call and torn down in a fixed order by end(), after which another sharedEngine()
 * call builds a new one.
 */
#include "kite/audio/linux/SimpleAudioEngine.h"

#include <mutex>

namespace KiteAudio {
namespace platform {

namespace {
// Guards the shared pointer only, not the calls made on the engine. It is held while the
// constructor runs and is not recursive, so nothing reached from there may call sharedEngine() or
// end().
std::mutex s_classMutex;
// A plain pointer, so that ending the engine from a static destructor at exit finds it intact.
SimpleAudioEngine* s_sharedEngine = nullptr;
} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::mutex> lock(s_classMutex);
    if (s_sharedEngine == nullptr)
        s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

void SimpleAudioEngine::end()
{
    // The pointer is taken out under the lock and the teardown runs outside it. Pointers handed
    // out by sharedEngine() are invalid once this returns.
    std::unique_ptr<SimpleAudioEngine> engine;
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        engine.reset(s_sharedEngine);
        s_sharedEngine = nullptr;
    }
    // The engine's own manager reference goes first, so that it does not keep the manager alive
    // past CDAudioManager::end(), which runs even when no engine was built. _soundEngine is held
    // until the last reset, so the sound engine object still exists while the buffer manager is
    // destroyed.
    if (engine)
        engine->_audioManager.reset();
    CDAudioManager::end();
    if (engine)
        engine->_bufferManager.reset();
    engine.reset();
}

SimpleAudioEngine::SimpleAudioEngine()
    : _audioManager(CDAudioManager::sharedManager())
    , _soundEngine(_audioManager->soundEngine())
    , _bufferManager(new CDBufferManager(_soundEngine))
{
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath)
{
    _audioManager->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath)
{
    playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    _audioManager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    _audioManager->stopBackgroundMusic(releaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    _audioManager->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    _audioManager->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    _audioManager->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const
{
    return _audioManager->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() const
{
    return _audioManager->willPlayBackgroundMusic();
}

unsigned SimpleAudioEngine::playEffect(const std::string& filePath, bool loop)
{
    // Defaults: pitch 1, pan 0 and gain 1.
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

std::shared_ptr<CDSoundSource> SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    const int soundId = _bufferManager->bufferForFile(filePath, true);
    if (soundId == CD_NO_BUFFER_ID)
        return nullptr;
    return _soundEngine->soundSourceForSound(soundId, 0);
}

unsigned SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch,
                                       float pan, float gain)
{
    // Loads the file if needed, so a first play may cost a load that preloadEffect() would have
    // done earlier. The result is playSound's value, not this buffer id; a failed load gives
    // CD_PLAY_REFUSED.
    const int soundId = _bufferManager->bufferForFile(filePath, true);
    if (soundId == CD_NO_BUFFER_ID)
        return CD_PLAY_REFUSED;
    return _soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned soundId)
{
    _soundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(unsigned soundId)
{
    _soundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(unsigned soundId)
{
    _soundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    _soundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects()
{
    _soundEngine->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects()
{
    _soundEngine->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath)
{
    _bufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath)
{
    _bufferManager->releaseBufferForFile(filePath);
}

void SimpleAudioEngine::setMute(bool mute)
{
    // A repeated value stops here and does not reach the audio manager; setEnabled() does the
    // same.
    if (mute == _mute)
        return;
    _mute = mute;
    _audioManager->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    _audioManager->setEnabled(enabled);
}

float SimpleAudioEngine::backgroundMusicVolume() const
{
    return _audioManager->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    _audioManager->backgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::effectsVolume() const
{
    return _soundEngine->masterGain();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    _soundEngine->setMasterGain(volume);
}

} // namespace platform
} // namespace KiteAudio
