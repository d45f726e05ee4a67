#pragma once

#include "kite/audio/CDLongAudioSource.h"
#include "kite/audio/CDSoundEngine.h"
#include "kite/audio/linux/CDAudioSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KiteAudio {

extern const char* const kCDN_AudioManagerInitialised;
// Posted by the application shell on the audio notification centre.
extern const char* const kCDN_ApplicationWillResignActive;
extern const char* const kCDN_ApplicationDidBecomeActive;
extern const char* const kCDN_ApplicationWillTerminate;

enum AudioManagerState
{
    kAMStateUninitialised = 0,
    kAMStateInitialising = 1,
    kAMStateInitialised = 2,
};

enum class AudioManagerMode
{
    EffectsOnly = 0,
    EffectsAndMusic = 1,
    EffectsAndMusicUnlessOtherAudio = 2,
    MediaPlayback = 3,
    PlayAndRecord = 4,
};

// What the application resigning the active state does to the channels.
enum class ResignBehaviour
{
    None = 0,
    // Channels that were playing stop, and play on from there when the application is active again.
    PauseAndResume = 1,
    StopAll = 2,
};

// The process-wide owner of the effect engine, the two long-audio channels (channel 0 is the
// background music) and the session policy deciding whether music may sound. Built on first use,
// or on a worker thread by initAsynchronously; the class lock makes both paths build one manager.
// Everything but the class methods runs on the main thread.
class CDAudioManager : public CDLongAudioSourceDelegate,
                       public CDAudioSessionDelegate,
                       public CDAudioInterruptProtocol
{
public:
    static constexpr int kChannelCount = 2;

    // Mode 2 (effects and music unless other audio plays) when configure was never called.
    static std::shared_ptr<CDAudioManager> sharedManager();
    // The shared manager if one exists; never builds one.
    static std::shared_ptr<CDAudioManager> existingManager();
    static int sharedManagerState();
    static void configure(int mode);
    static void initAsynchronously(int mode);
    // Waits for a running asynchronous initialisation, then releases the manager.
    static void end();

    explicit CDAudioManager(int mode);
    // Stops and releases the channels' players before the sound engine, whose device they use.
    ~CDAudioManager() override;
    CDAudioManager(const CDAudioManager&) = delete;
    CDAudioManager& operator=(const CDAudioManager&) = delete;

    int mode() const { return _mode; }
    // Modes outside 0..4 act as 2.
    void setMode(int mode);
    const std::string& audioSessionCategory() const { return _audioSessionCategory; }
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(const std::string& category);
    bool isOtherAudioPlaying() const;
    bool isDeviceMuted() const;

    const std::shared_ptr<CDSoundEngine>& soundEngine() const { return _soundEngine; }
    CDLongAudioSource* backgroundMusic() const { return _backgroundMusic; }
    // Null, with a log line, for a channel other than 0 or 1.
    CDLongAudioSource* audioSourceForChannel(int channel) const;
    CDLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);

    bool willPlayBackgroundMusic() const { return _willPlayBackgroundMusic; }
    bool isBackgroundMusicPlaying() const;
    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    // With `releaseData` the channel also forgets its file, so the next play loads it again.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Called when the background music ends by itself; an empty function silences it.
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    // With `autoHandle` the application's resign, become-active and terminate notices are
    // observed from now on; the behaviour is stored in any case.
    void setResignBehavior(int behaviour, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    void audioSessionInterrupted();
    void audioSessionResumed();
    bool interrupted() const { return _interrupted; }
    // Repairs the current OpenAL context when an effect found none during an interruption.
    void badAlContextHandler();

    // CDLongAudioSourceDelegate
    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override;
    // CDAudioSessionDelegate
    void beginInterruption() override { audioSessionInterrupted(); }
    void endInterruption() override { audioSessionResumed(); }

private:
    // Whether restarting the music may make it heard now.
    bool musicMaySound() const { return _willPlayBackgroundMusic && !_mute; }

    std::shared_ptr<CDSoundEngine> _soundEngine;
    std::vector<std::unique_ptr<CDLongAudioSource>> _audioSourceChannels;
    CDLongAudioSource* _backgroundMusic = nullptr;
    std::string _audioSessionCategory;
    int _mode;
    std::function<void()> _backgroundMusicCompletionListener;
    bool _willPlayBackgroundMusic = false;
    bool _mute = false;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    bool _enabled = true;
    bool _isObservingAppEvents = false;
    int _resignBehavior = static_cast<int>(ResignBehaviour::None);
};

} // namespace KiteAudio
