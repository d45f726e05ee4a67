#include "kite/audio/SimpleAudioEngine.h"

#include "kite/audio/linux/SimpleAudioEngine.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <new>

namespace KiteAudio {

namespace {

SimpleAudioEngine* s_sharedEngine = nullptr;

platform::SimpleAudioEngine* platformEngine()
{
    return platform::SimpleAudioEngine::sharedEngine();
}

// Null when the caller passed no path; that case is logged under the operation's name.
bool resolve(const char* filePath, const char* operation, std::string& fullPath)
{
    if (filePath == nullptr)
    {
        kite::log("SimpleAudioEngine::%s: no file path given", operation);
        return false;
    }
    fullPath = kite::FileUtils::getInstance()->fullPathForFilename(filePath);
    return true;
}

float clampVolume(float volume)
{
    return std::min(1.0f, std::max(0.0f, volume));
}

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance()
{
    if (s_sharedEngine == nullptr)
        s_sharedEngine = new (std::nothrow) SimpleAudioEngine();
    return s_sharedEngine;
}

void SimpleAudioEngine::end()
{
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
    platform::SimpleAudioEngine::end();
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath)
{
    std::string fullPath;
    if (resolve(filePath, "preloadBackgroundMusic", fullPath))
        platformEngine()->preloadBackgroundMusic(fullPath);
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop)
{
    std::string fullPath;
    if (resolve(filePath, "playBackgroundMusic", fullPath))
        platformEngine()->playBackgroundMusic(fullPath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    platformEngine()->stopBackgroundMusic(releaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    platformEngine()->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    platformEngine()->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    platformEngine()->rewindBackgroundMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return platformEngine()->willPlayBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return platformEngine()->isBackgroundMusicPlaying();
}

float SimpleAudioEngine::getBackgroundMusicVolume()
{
    return platformEngine()->backgroundMusicVolume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    platformEngine()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume()
{
    return platformEngine()->effectsVolume();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    platformEngine()->setEffectsVolume(clampVolume(volume));
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float pitch, float pan,
                                           float gain)
{
    std::string fullPath;
    if (!resolve(filePath, "playEffect", fullPath))
        return CD_PLAY_REFUSED;
    return platformEngine()->playEffect(fullPath, loop, pitch, pan, gain);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    platformEngine()->pauseEffect(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    platformEngine()->pauseAllEffects();
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    platformEngine()->resumeEffect(soundId);
}

void SimpleAudioEngine::resumeAllEffects()
{
    platformEngine()->resumeAllEffects();
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    platformEngine()->stopEffect(soundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    platformEngine()->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* filePath)
{
    std::string fullPath;
    if (resolve(filePath, "preloadEffect", fullPath))
        platformEngine()->preloadEffect(fullPath);
}

void SimpleAudioEngine::unloadEffect(const char* filePath)
{
    std::string fullPath;
    if (resolve(filePath, "unloadEffect", fullPath))
        platformEngine()->unloadEffect(fullPath);
}

} // namespace KiteAudio
