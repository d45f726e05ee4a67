/*
 * Builds and tears down the one shared audio manager, and turns music requests, muting and
 * application or session events into calls on the sound engine and the long-audio channels. The
 * mode decides the session category and whether music may play; playing, resuming and rewinding
 * music check that policy together with mute. Resigning and interruption are separate paths: the
 * first changes the category and may stop the channels, the second deactivates the session and
 * detaches the OpenAL context. The class lock covers the shared pointer, the state and the
 * configured mode, while the instance fields have no lock.
 */
#include "kite/audio/CDAudioManager.h"

#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/CDNotificationCenter.h"
#include "kite/audio/linux/CDStreamingAudioPlayer.h"
#include "kite/runtime/Log.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace KiteAudio {

using kite::OpenALAdapter;

const char* const kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";
const char* const kCDN_ApplicationWillResignActive = "kCDN_ApplicationWillResignActive";
const char* const kCDN_ApplicationDidBecomeActive = "kCDN_ApplicationDidBecomeActive";
const char* const kCDN_ApplicationWillTerminate = "kCDN_ApplicationWillTerminate";

namespace {

// After an interruption, activation is tried once more this many times, half a second apart.
constexpr int kActivationRetries = 10;

std::mutex s_classMutex;
int s_state = kAMStateUninitialised;
bool s_configured = false;
int s_configuredMode = static_cast<int>(AudioManagerMode::EffectsAndMusicUnlessOtherAudio);

// The manager and its asynchronous builder. Never destroyed: the application may end the audio
// engine from a static destructor at exit, after statics with destructors of their own are gone.
struct SharedState
{
    std::shared_ptr<CDAudioManager> manager;
    std::thread asynchInitialiser;
};

SharedState& shared()
{
    static SharedState* state = new SharedState();
    return *state;
}

} // namespace

// Two threads arriving together get the same object: the second waits for the lock, then finds the
// pointer set. Only the call that built the manager posts the notification.
std::shared_ptr<CDAudioManager> CDAudioManager::sharedManager()
{
    std::shared_ptr<CDAudioManager> manager;
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        if (shared().manager)
            return shared().manager;
        if (!s_configured)
        {
            s_configuredMode = static_cast<int>(AudioManagerMode::EffectsAndMusicUnlessOtherAudio);
            s_configured = true;
        }
        // The constructor runs with the lock held, and std::mutex is not recursive, so nothing it
        // calls may come back to a class method that takes this lock.
        shared().manager = std::make_shared<CDAudioManager>(s_configuredMode);
        s_state = kAMStateInitialised;
        manager = shared().manager;
    }
    // Posted outside the lock, so an observer may use the manager.
    CDNotificationCenter::defaultCenter()->postNotification(kCDN_AudioManagerInitialised);
    return manager;
}

std::shared_ptr<CDAudioManager> CDAudioManager::existingManager()
{
    std::lock_guard<std::mutex> lock(s_classMutex);
    return shared().manager;
}

int CDAudioManager::sharedManagerState()
{
    std::lock_guard<std::mutex> lock(s_classMutex);
    return s_state;
}

// Affects only a manager built later; an existing one keeps its mode until setMode is called on
// it.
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
    // Set before the thread starts, so a second call returns early instead of assigning over a
    // joinable std::thread, which would terminate the process. The worker waits for the lock held
    // here, then builds the manager or finds the one another caller built first.
    s_state = kAMStateInitialising;
    s_configuredMode = mode;
    s_configured = true;
    shared().asynchInitialiser = std::thread([]() { sharedManager(); });
}

void CDAudioManager::end()
{
    std::thread initialiser;
    std::shared_ptr<CDAudioManager> manager;
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        initialiser.swap(shared().asynchInitialiser);
    }
    // Joined without the lock, because the worker needs it inside sharedManager and would
    // otherwise never finish. The manager is taken out only afterwards, so one the worker has just
    // built is released too.
    if (initialiser.joinable())
        initialiser.join();
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        manager.swap(shared().manager);
    }
    // Released outside the lock: tearing OpenAL down waits for the engine's load jobs.
    manager.reset();
}

// The order matters: the session category is set before the sound engine is created, and the
// engine must exist before the channels, which are given its device.
CDAudioManager::CDAudioManager(int mode)
    : _mode(mode)
{
    CDAudioSession::sharedSession()->setDelegate(this);
    setMode(mode);
    _soundEngine = std::make_shared<CDSoundEngine>();
    for (int channel = 0; channel < kChannelCount; ++channel)
    {
        _audioSourceChannels.emplace_back(new CDLongAudioSource(_soundEngine->openALDevice()));
        _audioSourceChannels.back()->setBackgroundMusic(channel == 0);
    }
    // A borrowed pointer into the vector, valid until the destructor clears the channels.
    _backgroundMusic = _audioSourceChannels[0].get();
    _backgroundMusic->setDelegate(this);
    CDNotificationCenter::defaultCenter()->addObserver(this, kCDN_BadAlContext,
                                                       [this]() { badAlContextHandler(); });
}

CDAudioManager::~CDAudioManager()
{
    stopBackgroundMusic();
    // The players play on the sound engine's device: they go first.
    _backgroundMusic = nullptr;
    _audioSourceChannels.clear();
    CDNotificationCenter::defaultCenter()->removeObserver(this);
    audioSessionSetActive(false);
    CDAudioSession* session = CDAudioSession::sharedSession();
    // Clears the delegate only while it is still this object, so one registered by somebody else
    // stays.
    if (session->delegate() == this)
        session->setDelegate(nullptr);
    _soundEngine->waitForAsynchronousLoads();
}

void CDAudioManager::setMode(int mode)
{
    // Keeps the number as passed, even outside 0..4, so that applying the stored mode again later
    // reaches the same branch.
    _mode = mode;
    switch (static_cast<AudioManagerMode>(mode))
    {
    case AudioManagerMode::EffectsOnly:
        _audioSessionCategory = AVAudioSessionCategoryAmbient;
        _willPlayBackgroundMusic = false;
        break;
    case AudioManagerMode::EffectsAndMusic:
        _audioSessionCategory = AVAudioSessionCategorySoloAmbient;
        _willPlayBackgroundMusic = true;
        break;
    case AudioManagerMode::MediaPlayback:
        _audioSessionCategory = AVAudioSessionCategoryPlayback;
        _willPlayBackgroundMusic = true;
        break;
    case AudioManagerMode::PlayAndRecord:
        _audioSessionCategory = AVAudioSessionCategoryPlayAndRecord;
        _willPlayBackgroundMusic = true;
        break;
    default:
    {
        // Decided at this moment and kept until the next setMode: with other audio playing the
        // category is Ambient and music stays off, otherwise it is SoloAmbient and music is
        // allowed.
        const bool otherAudio = isOtherAudioPlaying();
        _audioSessionCategory =
            otherAudio ? AVAudioSessionCategoryAmbient : AVAudioSessionCategorySoloAmbient;
        _willPlayBackgroundMusic = !otherAudio;
        break;
    }
    }
    audioSessionSetCategory(_audioSessionCategory);
}

bool CDAudioManager::audioSessionSetActive(bool active)
{
    // A refused request leaves the recorded state as it was.
    if (!CDAudioSession::sharedSession()->setActive(active))
        return false;
    _audioSessionActive = active;
    return true;
}

bool CDAudioManager::audioSessionSetCategory(const std::string& category)
{
    return CDAudioSession::sharedSession()->setCategory(category);
}

bool CDAudioManager::isOtherAudioPlaying() const
{
    return CDAudioSession::sharedSession()->otherAudioIsPlaying();
}

bool CDAudioManager::isDeviceMuted() const
{
    // An empty audio route is taken to mean a muted device.
    return CDAudioSession::sharedSession()->audioRoute().empty();
}

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) const
{
    if (channel < 0 || channel >= kChannelCount)
    {
        kite::log("CDAudioManager: there is no audio source channel %d", channel);
        return nullptr;
    }
    return _audioSourceChannels[channel].get();
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, int channel)
{
    CDLongAudioSource* source = audioSourceForChannel(channel);
    if (source != nullptr)
        source->load(filePath);
    return source;
}

bool CDAudioManager::isBackgroundMusicPlaying() const
{
    return _backgroundMusic->isPlaying();
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath)
{
    _backgroundMusic->load(filePath, musicMaySound());
}

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop)
{
    // The file and the loop count are set even when music may not sound; only the call to play is
    // left out.
    _backgroundMusic->load(filePath, musicMaySound());
    _backgroundMusic->setNumberOfLoops(loop ? -1 : 0);
    if (musicMaySound())
        _backgroundMusic->play();
}

void CDAudioManager::stopBackgroundMusic(bool releaseData)
{
    _backgroundMusic->stop();
    if (releaseData)
        _backgroundMusic->unload();
}

void CDAudioManager::pauseBackgroundMusic()
{
    _backgroundMusic->pause();
}

void CDAudioManager::resumeBackgroundMusic()
{
    if (musicMaySound() && _backgroundMusic->paused())
        _backgroundMusic->resume();
}

void CDAudioManager::rewindBackgroundMusic()
{
    // While music may not sound, rewindPaused is used instead, as a plain rewind could make it
    // heard.
    if (musicMaySound())
        _backgroundMusic->rewind();
    else
        _backgroundMusic->rewindPaused();
}

void CDAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener)
{
    _backgroundMusicCompletionListener = std::move(listener);
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource*)
{
    // This class registers itself on channel 0 only, so the source needs no check. Calling an
    // empty std::function would throw, hence the test.
    if (_backgroundMusicCompletionListener)
        _backgroundMusicCompletionListener();
}

void CDAudioManager::setMute(bool mute)
{
    // A repeated value changes nothing, so a channel muted on its own stays that way until the
    // manager's value flips and overwrites both channels.
    if (mute == _mute)
        return;
    _mute = mute;
    _soundEngine->setMute(mute);
    for (const std::unique_ptr<CDLongAudioSource>& channel : _audioSourceChannels)
        channel->setMute(mute);
}

void CDAudioManager::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    _soundEngine->setEnabled(enabled);
    for (const std::unique_ptr<CDLongAudioSource>& channel : _audioSourceChannels)
        channel->setEnabled(enabled);
}

void CDAudioManager::setResignBehavior(int behaviour, bool autoHandle)
{
    // Observers are added at most once. A later call without autoHandle changes the behaviour but
    // does not remove them.
    if (autoHandle && !_isObservingAppEvents)
    {
        CDNotificationCenter* center = CDNotificationCenter::defaultCenter();
        center->addObserver(this, kCDN_ApplicationWillResignActive,
                            [this]() { applicationWillResignActive(); });
        center->addObserver(this, kCDN_ApplicationDidBecomeActive,
                            [this]() { applicationDidBecomeActive(); });
        center->addObserver(this, kCDN_ApplicationWillTerminate,
                            [this]() { applicationWillTerminate(); });
        _isObservingAppEvents = true;
    }
    _resignBehavior = behaviour;
}

void CDAudioManager::applicationWillResignActive()
{
    _resigned = true;
    audioSessionSetCategory(AVAudioSessionCategoryAmbient);
    const auto behaviour = static_cast<ResignBehaviour>(_resignBehavior);
    for (const std::unique_ptr<CDLongAudioSource>& channel : _audioSourceChannels)
    {
        // Recorded before the stop, while the channel can still tell that it was playing. With
        // StopAll nothing is recorded here, and with None the channels are left alone, though the
        // category still changes.
        if (behaviour == ResignBehaviour::PauseAndResume)
            channel->recordSystemPause();
        if (behaviour == ResignBehaviour::PauseAndResume || behaviour == ResignBehaviour::StopAll)
            channel->stop();
    }
}

void CDAudioManager::applicationDidBecomeActive()
{
    if (!_resigned)
        return;
    _resigned = false;
    // Restores the category that resigning replaced with Ambient. In mode 2 this also asks again
    // about other audio: if some started meanwhile, music is now off and the channels stay
    // stopped.
    setMode(_mode);
    if (static_cast<ResignBehaviour>(_resignBehavior) != ResignBehaviour::PauseAndResume
        || !_willPlayBackgroundMusic)
        return;
    for (const std::unique_ptr<CDLongAudioSource>& channel : _audioSourceChannels)
        channel->playFromSystemPause();
}

void CDAudioManager::applicationWillTerminate()
{
    stopBackgroundMusic();
}

void CDAudioManager::audioSessionInterrupted()
{
    if (_interrupted)
        return;
    _interrupted = true;
    audioSessionSetActive(false);
    if (OpenALAdapter::currentContext() != nullptr)
    {
        OpenALAdapter::makeContextCurrent(nullptr);
        OpenALAdapter::takeError();
    }
}

void CDAudioManager::audioSessionResumed()
{
    if (!_interrupted)
        return;
    _interrupted = false;
    // Makes one attempt plus up to ten retries, so a session that keeps refusing gets 11 attempts
    // and blocks the calling thread for about 5 seconds. The context is then restored whether or
    // not activation succeeded.
    for (int retry = 0; !audioSessionSetActive(true) && retry < kActivationRetries; ++retry)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Attaches the engine's context only when none is current, so a context made current meanwhile
    // is not replaced.
    if (OpenALAdapter::currentContext() == nullptr && _soundEngine->openALContext() != nullptr)
    {
        OpenALAdapter::makeContextCurrent(_soundEngine->openALContext());
        OpenALAdapter::takeError();
    }
}

void CDAudioManager::badAlContextHandler()
{
    // Acts only during an interruption. Resuming clears the flag, so the session's own end notice,
    // if it comes later, returns at once.
    if (_interrupted && OpenALAdapter::currentContext() == nullptr)
        audioSessionResumed();
}

} // namespace KiteAudio
