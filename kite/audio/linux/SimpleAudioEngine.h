#pragma once

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/CDBufferManager.h"
#include "kite/audio/CDSoundSource.h"

#include <memory>
#include <string>

namespace KiteAudio {
namespace platform {

// The simple audio engine's platform side: effects load through the buffer manager and play on the
// audio manager's sound engine; background music is the audio manager's channel 0. One per
// process, built under a class lock.
class SimpleAudioEngine : public CDAudioInterruptProtocol
{
public:
    static SimpleAudioEngine* sharedEngine();
    // Releases the audio manager (closing the OpenAL device), the buffer manager and the engine.
    static void end();

    void preloadBackgroundMusic(const std::string& filePath);
    // Loops.
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool willPlayBackgroundMusic() const;

    unsigned playEffect(const std::string& filePath, bool loop);
    unsigned playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned soundId);
    void pauseEffect(unsigned soundId);
    void resumeEffect(unsigned soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    // A sound source on the file's effect buffer (loading it), in source group 0; null when the
    // file does not load or no source is free.
    std::shared_ptr<CDSoundSource> soundSourceForFile(const std::string& filePath);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    float backgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float effectsVolume() const;
    void setEffectsVolume(float volume);

private:
    SimpleAudioEngine();

    std::shared_ptr<CDAudioManager> _audioManager;
    std::shared_ptr<CDSoundEngine> _soundEngine;
    std::unique_ptr<CDBufferManager> _bufferManager;
    bool _mute = false;
    bool _enabled = true;
};

} // namespace platform
} // namespace KiteAudio
