#pragma once

namespace KiteAudio {

// The simple audio engine: background music and sound effects. Until the audio subsystem plays
// sound, it only reports what it is asked to do.
class SimpleAudioEngine
{
public:
    // Created on first use.
    static SimpleAudioEngine* getInstance();
    // Shuts the engine down and deletes the singleton; a later getInstance makes a new one.
    static void end();

    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

private:
    SimpleAudioEngine() = default;
    ~SimpleAudioEngine() = default;
};

} // namespace KiteAudio
