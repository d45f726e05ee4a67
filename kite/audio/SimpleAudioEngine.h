#pragma once

#include <functional>
#include <string>

namespace KiteAudio {

// The simple audio engine games use: sound effects fired and forgotten, and one background music
// track streamed from its file. File names are resolved through FileUtils and the work goes to
// the platform engine.
class SimpleAudioEngine
{
public:
    // Created on first use.
    static SimpleAudioEngine* getInstance();
    // Deletes the singleton and tears the platform engine down; a later getInstance starts again.
    // Scripts holding the old engine are told it is gone.
    static void end();

    // One call of an operation as tests see it: the arguments as given (defaults filled in) and
    // the result, each as text ("fx.wav, false, 1, 0, 1").
    struct Call
    {
        std::string operation;
        std::string arguments;
        std::string result;
    };
    // Sees every operation of every engine after it ran; an empty observer stops the reports.
    static void setCallObserver(std::function<void(const Call&)> observer);

    virtual void preloadBackgroundMusic(const char* filePath);
    virtual void playBackgroundMusic(const char* filePath, bool loop = false);
    // With `releaseData` the file is also forgotten: the next play or preload loads it again.
    virtual void stopBackgroundMusic(bool releaseData = false);
    virtual void pauseBackgroundMusic();
    virtual void resumeBackgroundMusic();
    virtual void rewindBackgroundMusic();
    virtual bool willPlayBackgroundMusic();
    virtual bool isBackgroundMusicPlaying();
    virtual float getBackgroundMusicVolume();
    // Clamped to 0.0..1.0.
    virtual void setBackgroundMusicVolume(float volume);

    virtual float getEffectsVolume();
    // Clamped to 0.0..1.0.
    virtual void setEffectsVolume(float volume);
    // The id of the source the effect plays on, or 0x0FEEDBAB / 0x0FEEDFAC when it does not play.
    virtual unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f,
                                    float pan = 0.0f, float gain = 1.0f);
    virtual void pauseEffect(unsigned int soundId);
    virtual void pauseAllEffects();
    virtual void resumeEffect(unsigned int soundId);
    virtual void resumeAllEffects();
    virtual void stopEffect(unsigned int soundId);
    virtual void stopAllEffects();
    virtual void preloadEffect(const char* filePath);
    virtual void unloadEffect(const char* filePath);

protected:
    SimpleAudioEngine() = default;
    virtual ~SimpleAudioEngine() = default;
};

} // namespace KiteAudio
