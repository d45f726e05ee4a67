#include "kite/audio/SimpleAudioEngine.h"

#include "kite/audio/linux/SimpleAudioEngine.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <typeinfo>

namespace KiteAudio {

namespace {

SimpleAudioEngine* s_sharedEngine = nullptr;
std::function<void(const SimpleAudioEngine::Call&)> s_callObserver;

void write(std::ostringstream& out, const char* text)
{
    out << (text != nullptr ? text : "(null)");
}

void write(std::ostringstream& out, bool value)
{
    out << (value ? "true" : "false");
}

template <class T>
void write(std::ostringstream& out, const T& value)
{
    out << value;
}

template <class... Args>
std::string joined(const Args&... args)
{
    std::ostringstream out;
    [[maybe_unused]] const char* separator = ""; // unread when there is nothing to join
    ((out << separator, write(out, args), separator = ", "), ...);
    return out.str();
}

// Reports an operation without result to the observer, formatting only when one is set.
template <class... Args>
void observe(const char* operation, const Args&... args)
{
    if (s_callObserver)
        s_callObserver({operation, joined(args...), ""});
}

// The same for an operation with a result, which it hands back.
template <class Result, class... Args>
Result observed(Result result, const char* operation, const Args&... args)
{
    if (s_callObserver)
        s_callObserver({operation, joined(args...), joined(result)});
    return result;
}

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

void logMissing(const char* filePath, const char* operation)
{
    kite::log("SimpleAudioEngine::%s: no sound file \"%s\"", operation, filePath);
}

// As resolve, for effects: a file that is not there is refused with one line naming it, rather
// than tried, in silence, on every play.
bool resolveExisting(const char* filePath, const char* operation, std::string& fullPath)
{
    if (!resolve(filePath, operation, fullPath))
        return false;
    if (fullPath.empty() || !kite::FileUtils::getInstance()->isFileExist(fullPath))
    {
        logMissing(filePath, operation);
        return false;
    }
    return true;
}

// As resolve, for music: a name no search finds is said here, by the name the game gave, and
// reaches the music channel as no file, which the channel keeps without a player.
bool resolveMusic(const char* filePath, const char* operation, std::string& fullPath)
{
    if (!resolve(filePath, operation, fullPath))
        return false;
    if (fullPath.empty())
        logMissing(filePath, operation);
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
    if (s_sharedEngine != nullptr)
        kite::ScriptEngineManager::plainObjectDeleted(s_sharedEngine,
                                                      typeid(SimpleAudioEngine).name());
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
    platform::SimpleAudioEngine::end();
}

void SimpleAudioEngine::setCallObserver(std::function<void(const Call&)> observer)
{
    s_callObserver = std::move(observer);
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath)
{
    std::string fullPath;
    if (resolveMusic(filePath, "preloadBackgroundMusic", fullPath))
        platformEngine()->preloadBackgroundMusic(fullPath);
    observe("preloadBackgroundMusic", filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop)
{
    std::string fullPath;
    if (resolveMusic(filePath, "playBackgroundMusic", fullPath))
        platformEngine()->playBackgroundMusic(fullPath, loop);
    observe("playBackgroundMusic", filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    platformEngine()->stopBackgroundMusic(releaseData);
    observe("stopBackgroundMusic", releaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    platformEngine()->pauseBackgroundMusic();
    observe("pauseBackgroundMusic");
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    platformEngine()->resumeBackgroundMusic();
    observe("resumeBackgroundMusic");
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    platformEngine()->rewindBackgroundMusic();
    observe("rewindBackgroundMusic");
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return observed(platformEngine()->willPlayBackgroundMusic(), "willPlayBackgroundMusic");
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return observed(platformEngine()->isBackgroundMusicPlaying(), "isBackgroundMusicPlaying");
}

float SimpleAudioEngine::getBackgroundMusicVolume()
{
    return observed(platformEngine()->backgroundMusicVolume(), "getBackgroundMusicVolume");
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    platformEngine()->setBackgroundMusicVolume(clampVolume(volume));
    observe("setBackgroundMusicVolume", volume);
}

float SimpleAudioEngine::getEffectsVolume()
{
    return observed(platformEngine()->effectsVolume(), "getEffectsVolume");
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    platformEngine()->setEffectsVolume(clampVolume(volume));
    observe("setEffectsVolume", volume);
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float pitch, float pan,
                                           float gain)
{
    std::string fullPath;
    const unsigned int soundId =
        resolveExisting(filePath, "playEffect", fullPath)
            ? platformEngine()->playEffect(fullPath, loop, pitch, pan, gain)
            : CD_PLAY_REFUSED;
    return observed(soundId, "playEffect", filePath, loop, pitch, pan, gain);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    platformEngine()->pauseEffect(soundId);
    observe("pauseEffect", soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    platformEngine()->pauseAllEffects();
    observe("pauseAllEffects");
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    platformEngine()->resumeEffect(soundId);
    observe("resumeEffect", soundId);
}

void SimpleAudioEngine::resumeAllEffects()
{
    platformEngine()->resumeAllEffects();
    observe("resumeAllEffects");
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    platformEngine()->stopEffect(soundId);
    observe("stopEffect", soundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    platformEngine()->stopAllEffects();
    observe("stopAllEffects");
}

void SimpleAudioEngine::preloadEffect(const char* filePath)
{
    std::string fullPath;
    if (resolveExisting(filePath, "preloadEffect", fullPath))
        platformEngine()->preloadEffect(fullPath);
    observe("preloadEffect", filePath);
}

void SimpleAudioEngine::unloadEffect(const char* filePath)
{
    std::string fullPath;
    if (resolve(filePath, "unloadEffect", fullPath))
        platformEngine()->unloadEffect(fullPath);
    observe("unloadEffect", filePath);
}

} // namespace KiteAudio
