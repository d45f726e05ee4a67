#pragma once

#include "kite/events/Component.h"

#include <string>

namespace studio {

// A node's sound: background music or an effect, played through the simple audio engine. The
// component holds one file and its loop flag; removing it from its node stops the music and all
// effects.
class ComAudio : public kite::Component
{
public:
    // The name a new component has until its owner names it.
    static const char* const DEFAULT_NAME;

    // Autoreleased, or null when memory runs out.
    static ComAudio* create();
    static kite::Ref* createInstance();

    bool init() override;
    // Stops the music, releasing its data, then every effect.
    void onExit() override;
    // Reads a scene record (a ComponentSource): background audio starts at once, an effect is
    // preloaded.
    bool serialize(void* source) override;

    // Ends the simple audio engine; the next call starts a new one.
    void end();
    // Preloads the music and makes it the component's file, not looping.
    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop);
    void playBackgroundMusic(const char* path);
    // The component's own file with its loop flag.
    void playBackgroundMusic();
    void stopBackgroundMusic(bool releaseData);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);
    // At pitch 1, pan 0 and gain 1; the engine's sound id.
    unsigned int playEffect(const char* path, bool loop);
    unsigned int playEffect(const char* path);
    // The component's own file with its loop flag.
    unsigned int playEffect();
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    // Preloads the effect and makes it the component's file, not looping.
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

    void setFile(const std::string& path) { _filePath = path; }
    const std::string& getFile() const { return _filePath; }
    void setLoop(bool loop) { _loop = loop; }
    bool isLoop() const { return _loop; }

private:
    ComAudio() = default;

    std::string _filePath;
    bool _loop = false;
};

} // namespace studio
