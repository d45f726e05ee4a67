#include "kite/editor-support/studio/ComAudio.h"

#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/studio/ComponentRecord.h"
#include "kite/editor-support/studio/ComponentSource.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/ObjectFactory.h"

#include <new>

namespace studio {

const char* const ComAudio::DEFAULT_NAME = "KTComAudio";

namespace {

const kite::ObjectFactory::TypeInfo s_type("ComAudio", &ComAudio::createInstance);

KiteAudio::SimpleAudioEngine* engine()
{
    return KiteAudio::SimpleAudioEngine::getInstance();
}

} // namespace

ComAudio* ComAudio::create()
{
    auto* audio = new (std::nothrow) ComAudio();
    if (!audio)
        return nullptr;
    if (!audio->init())
    {
        delete audio;
        return nullptr;
    }
    audio->autorelease();
    return audio;
}

kite::Ref* ComAudio::createInstance()
{
    return create();
}

bool ComAudio::init()
{
    setName(DEFAULT_NAME);
    return true;
}

void ComAudio::onExit()
{
    Component::onExit();
    stopBackgroundMusic(true);
    stopAllEffects();
}

bool ComAudio::serialize(void* source)
{
    if (!source)
        return false;
    const ComponentRecord record(*static_cast<const ComponentSource*>(source),
                                 ComponentRecord::kFileDataChild);
    if (!record.hasClassName() || !record.hasFileData() || !record.hasPath()
        || record.resourceType() != 0)
        return false;
    setName(record.componentName());
    // Binary scenes keep silent components; JSON ones refuse them.
    if (record.path().empty())
        return record.isBinary();
    const std::string path = kite::FileUtils::getInstance()->fullPathForFilename(record.path());
    if (record.className() == "KTBackgroundAudio")
    {
        preloadBackgroundMusic(path.c_str());
        _loop = record.loop();
        playBackgroundMusic(path.c_str(), _loop);
        return true;
    }
    if (record.className() == "KTComAudio")
    {
        preloadEffect(path.c_str());
        return true;
    }
    return record.isBinary();
}

void ComAudio::end()
{
    KiteAudio::SimpleAudioEngine::end();
}

void ComAudio::preloadBackgroundMusic(const char* path)
{
    engine()->preloadBackgroundMusic(path);
    setFile(path ? path : "");
    _loop = false;
}

void ComAudio::playBackgroundMusic(const char* path, bool loop)
{
    engine()->playBackgroundMusic(path, loop);
}

void ComAudio::playBackgroundMusic(const char* path)
{
    engine()->playBackgroundMusic(path, false);
}

void ComAudio::playBackgroundMusic()
{
    engine()->playBackgroundMusic(_filePath.c_str(), _loop);
}

void ComAudio::stopBackgroundMusic(bool releaseData)
{
    engine()->stopBackgroundMusic(releaseData);
}

void ComAudio::stopBackgroundMusic()
{
    engine()->stopBackgroundMusic(false);
}

void ComAudio::pauseBackgroundMusic()
{
    engine()->pauseBackgroundMusic();
}

void ComAudio::resumeBackgroundMusic()
{
    engine()->resumeBackgroundMusic();
}

void ComAudio::rewindBackgroundMusic()
{
    engine()->rewindBackgroundMusic();
}

bool ComAudio::willPlayBackgroundMusic()
{
    return engine()->willPlayBackgroundMusic();
}

bool ComAudio::isBackgroundMusicPlaying()
{
    return engine()->isBackgroundMusicPlaying();
}

float ComAudio::getBackgroundMusicVolume()
{
    return engine()->getBackgroundMusicVolume();
}

void ComAudio::setBackgroundMusicVolume(float volume)
{
    engine()->setBackgroundMusicVolume(volume);
}

float ComAudio::getEffectsVolume()
{
    return engine()->getEffectsVolume();
}

void ComAudio::setEffectsVolume(float volume)
{
    engine()->setEffectsVolume(volume);
}

unsigned int ComAudio::playEffect(const char* path, bool loop)
{
    return engine()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int ComAudio::playEffect(const char* path)
{
    return playEffect(path, false);
}

unsigned int ComAudio::playEffect()
{
    return playEffect(_filePath.c_str(), _loop);
}

void ComAudio::pauseEffect(unsigned int soundId)
{
    engine()->pauseEffect(soundId);
}

void ComAudio::pauseAllEffects()
{
    engine()->pauseAllEffects();
}

void ComAudio::resumeEffect(unsigned int soundId)
{
    engine()->resumeEffect(soundId);
}

void ComAudio::resumeAllEffects()
{
    engine()->resumeAllEffects();
}

void ComAudio::stopEffect(unsigned int soundId)
{
    engine()->stopEffect(soundId);
}

void ComAudio::stopAllEffects()
{
    engine()->stopAllEffects();
}

void ComAudio::preloadEffect(const char* path)
{
    engine()->preloadEffect(path);
    setFile(path ? path : "");
    _loop = false;
}

void ComAudio::unloadEffect(const char* path)
{
    engine()->unloadEffect(path);
}

} // namespace studio
