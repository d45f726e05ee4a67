#include "kite/audio/CDAudioManager.h"

#include "kite/audio/linux/CDNotificationCenter.h"

#include <mutex>
#include <thread>

namespace KiteAudio {

const char* const kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";

namespace {

constexpr int kAMM_FxPlusMusicIfNoOtherAudio = 2;

std::mutex s_classMutex;
std::shared_ptr<CDAudioManager> s_sharedManager;
int s_state = kAMStateUninitialised;
bool s_configured = false;
int s_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;
std::thread s_asynchInitialiser;

} // namespace

std::shared_ptr<CDAudioManager> CDAudioManager::sharedManager()
{
    std::shared_ptr<CDAudioManager> manager;
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        if (s_sharedManager)
            return s_sharedManager;
        if (!s_configured)
        {
            s_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;
            s_configured = true;
        }
        s_sharedManager = std::make_shared<CDAudioManager>(s_configuredMode);
        s_state = kAMStateInitialised;
        manager = s_sharedManager;
    }
    // Posted outside the lock, so an observer may use the manager.
    CDNotificationCenter::defaultCenter()->postNotification(kCDN_AudioManagerInitialised);
    return manager;
}

int CDAudioManager::sharedManagerState()
{
    std::lock_guard<std::mutex> lock(s_classMutex);
    return s_state;
}

void CDAudioManager::configure(int mode)
{
    std::lock_guard<std::mutex> lock(s_classMutex);
    s_configuredMode = mode;
    s_configured = true;
}

void CDAudioManager::initAsynchronously(int mode)
{
    std::lock_guard<std::mutex> lock(s_classMutex);
    if (s_state != kAMStateUninitialised)
        return;
    s_state = kAMStateInitialising;
    s_configuredMode = mode;
    s_configured = true;
    s_asynchInitialiser = std::thread([]() { sharedManager(); });
}

void CDAudioManager::end()
{
    std::thread initialiser;
    std::shared_ptr<CDAudioManager> manager;
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        initialiser.swap(s_asynchInitialiser);
    }
    if (initialiser.joinable())
        initialiser.join();
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        manager.swap(s_sharedManager);
    }
    // Released outside the lock: tearing OpenAL down waits for the engine's load jobs.
    manager.reset();
}

CDAudioManager::CDAudioManager(int mode)
    : _mode(mode)
    , _soundEngine(std::make_shared<CDSoundEngine>())
{
}

CDAudioManager::~CDAudioManager()
{
    if (_soundEngine)
        _soundEngine->waitForAsynchronousLoads();
}

void CDAudioManager::setMute(bool mute)
{
    if (mute == _mute)
        return;
    _mute = mute;
    _soundEngine->setMute(mute);
}

void CDAudioManager::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    _soundEngine->setEnabled(enabled);
}

} // namespace KiteAudio
