#pragma once

#include "kite/audio/CDSoundEngine.h"

#include <memory>

namespace KiteAudio {

extern const char* const kCDN_AudioManagerInitialised;

enum AudioManagerState
{
    kAMStateUninitialised = 0,
    kAMStateInitialising = 1,
    kAMStateInitialised = 2,
};

// The process-wide owner of the effect engine. Built on first use, or on a worker thread by
// initAsynchronously; the class lock makes both paths build one manager.
class CDAudioManager
{
public:
    // Mode 2 (effects and music unless other audio plays) when configure was never called.
    static std::shared_ptr<CDAudioManager> sharedManager();
    static int sharedManagerState();
    static void configure(int mode);
    static void initAsynchronously(int mode);
    // Waits for a running asynchronous initialisation, then releases the manager.
    static void end();

    explicit CDAudioManager(int mode);
    ~CDAudioManager();
    CDAudioManager(const CDAudioManager&) = delete;
    CDAudioManager& operator=(const CDAudioManager&) = delete;

    int mode() const { return _mode; }
    const std::shared_ptr<CDSoundEngine>& soundEngine() const { return _soundEngine; }
    bool mute() const { return _mute; }
    void setMute(bool mute);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

private:
    int _mode;
    bool _mute = false;
    bool _enabled = true;
    std::shared_ptr<CDSoundEngine> _soundEngine;
};

} // namespace KiteAudio
