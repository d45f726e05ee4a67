/*
 * Keeps the records of started sounds and leaves the playing itself to a back end that is created
 * on first use. play2d checks the limits, starts the sound and enters its id in the info map, in
 * its file's list and, if it has a profile state, in that state's list. Calls that take an id look
 * it up in the info map first and do nothing, or return a fallback value, when it is not there. An
 * id has to leave all these places together, because the limits count the info map and the profile
 * lists.
 */
#include "kite/audio/AudioEngine.h"

#include "kite/audio/linux/AudioEngineImpl.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/Utils.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace kite {
namespace experimental {

AudioEngineImpl* AudioEngine::s_impl = nullptr;
AudioEngine::ProfileState* AudioEngine::s_defaultProfileState = nullptr;
std::unordered_map<std::string, AudioEngine::ProfileState> AudioEngine::s_profileStatesByName;
std::unordered_map<std::string, std::list<int>> AudioEngine::s_audioIdsByFile;
std::unordered_map<int, AudioEngine::InstanceInfo> AudioEngine::s_audioInfoById;
int AudioEngine::s_maxAudioInstances = AudioEngine::kMaxInstancesLimit;

namespace {

// A minimum delay or last play time up to this counts as none.
constexpr double kNoDelay = 0.0001;

// The argument order settles NaN: max keeps its first argument when the comparison fails, so NaN
// becomes 0.
float clampVolume(float volume)
{
    return std::min(1.0f, std::max(0.0f, volume));
}

} // namespace

bool AudioEngine::lazyInit()
{
    if (s_impl != nullptr)
        return true;
    s_impl = new AudioEngineImpl();
    if (!s_impl->init())
    {
        // A failed back end is dropped, so the next call tries again and the null tests on s_impl
        // elsewhere stay meaningful.
        delete s_impl;
        s_impl = nullptr;
        return false;
    }
    return true;
}

void AudioEngine::end()
{
    if (s_defaultProfileState != nullptr)
    {
        // A script may still hold the default profile: its handle goes stale now.
        ScriptEngineManager::plainObjectDeleted(&s_defaultProfileState->profile,
                                                typeid(AudioProfile).name());
        delete s_defaultProfileState;
        s_defaultProfileState = nullptr;
    }
    // The infos point at keys of the file map, so they go first.
    s_audioInfoById.clear();
    s_audioIdsByFile.clear();
    // Named profiles keep their settings and last play time; ids left in the lists would go on
    // counting against maxInstances.
    for (auto& entry : s_profileStatesByName)
        entry.second.audioIds.clear();
    delete s_impl;
    s_impl = nullptr;
}

AudioEngine::InstanceInfo* AudioEngine::find(int audioId)
{
    auto info = s_audioInfoById.find(audioId);
    return info == s_audioInfoById.end() ? nullptr : &info->second;
}

// Null and the default profile both lead to the default state, which is itself null until
// getDefaultProfile makes it. Any other profile is looked up by its name, and its state is made on
// first use.
AudioEngine::ProfileState* AudioEngine::chooseProfileState(const AudioProfile* profile)
{
    const bool isDefault =
        s_defaultProfileState != nullptr && profile == &s_defaultProfileState->profile;
    if (profile == nullptr || isDefault)
        return s_defaultProfileState;
    ProfileState& state = s_profileStatesByName[profile->name];
    // The caller's settings replace the stored ones, while the ids and the last play time under
    // that name stay. Infos keep the state's address, which holds because unordered_map elements
    // do not move on a rehash.
    state.profile = *profile;
    return &state;
}

bool AudioEngine::admits(const std::string& filePath, ProfileState* state)
{
    if (s_audioInfoById.size() >= static_cast<size_t>(s_maxAudioInstances))
    {
        kite::log("Fail to play %s cause by limited max instance of AudioEngine", filePath.c_str());
        return false;
    }
    if (state == nullptr)
        return true;
    const AudioProfile& profile = state->profile;
    // A maxInstances of 0 means no limit.
    if (profile.maxInstances != 0 && state->audioIds.size() >= profile.maxInstances)
    {
        kite::log("Fail to play %s cause by limited max instance of AudioProfile",
                  filePath.c_str());
        return false;
    }
    // The bound itself is still refused: with a minDelay of 0.5 and a last play at 10.0, a play at
    // 10.5 fails and one at 10.6 goes ahead.
    if (profile.minDelay > kNoDelay && state->lastPlayTime > kNoDelay
        && utils::gettime() - state->lastPlayTime <= profile.minDelay)
    {
        kite::log("Fail to play %s cause by limited minimum delay", filePath.c_str());
        return false;
    }
    return true;
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume,
                        const AudioProfile* profile)
{
    if (!lazyInit() || !FileUtils::getInstance()->isFileExist(filePath))
        return NO_AUDIO_ID;
    // This stores the profile's settings even when the play is refused just after.
    ProfileState* state = chooseProfileState(profile);
    if (!admits(filePath, state))
        return NO_AUDIO_ID;
    volume = clampVolume(volume);
    const int audioId = s_impl->play2d(filePath, loop, volume);
    // The file and profile lists are untouched so far, so a failed start takes no place in the
    // profile and does not restart its delay.
    if (audioId == NO_AUDIO_ID)
        return NO_AUDIO_ID;

    auto file = s_audioIdsByFile.try_emplace(filePath).first;
    file->second.push_back(audioId);
    // The back end may already have made the entry (and marked it playing) for a decoded file.
    InstanceInfo& info = s_audioInfoById[audioId];
    // Points at the map's own key, which stays in place until the file's entry is erased.
    info.filePath = &file->first;
    info.volume = volume;
    info.loop = loop;
    info.profileState = state;
    if (state != nullptr)
    {
        state->lastPlayTime = utils::gettime();
        state->audioIds.push_back(audioId);
    }
    return audioId;
}

void AudioEngine::setLoop(int audioId, bool loop)
{
    InstanceInfo* info = find(audioId);
    if (info == nullptr || info->loop == loop)
        return;
    s_impl->setLoop(audioId, loop);
    info->loop = loop;
}

bool AudioEngine::isLoop(int audioId)
{
    if (InstanceInfo* info = find(audioId))
        return info->loop;
    kite::log("AudioEngine::isLoop-->The audio instance %d is non-existent", audioId);
    return false;
}

void AudioEngine::setVolume(int audioId, float volume)
{
    InstanceInfo* info = find(audioId);
    // Clamped before the comparison, so 1.5 for a sound already at 1 does not reach the back end.
    volume = clampVolume(volume);
    if (info == nullptr || info->volume == volume)
        return;
    s_impl->setVolume(audioId, volume);
    info->volume = volume;
}

float AudioEngine::getVolume(int audioId)
{
    if (InstanceInfo* info = find(audioId))
        return info->volume;
    kite::log("AudioEngine::getVolume-->The audio instance %d is non-existent", audioId);
    return 0.0f;
}

void AudioEngine::pause(int audioId)
{
    InstanceInfo* info = find(audioId);
    // A sound that is still initializing is not paused, and the request is not remembered.
    if (info == nullptr || info->state != AudioState::Playing)
        return;
    s_impl->pause(audioId);
    info->state = AudioState::Paused;
}

void AudioEngine::pauseAll()
{
    // pause changes only the state inside an entry, never the map, so the loop's iterator stays
    // valid.
    for (auto& entry : s_audioInfoById)
        pause(entry.first);
}

void AudioEngine::resume(int audioId)
{
    InstanceInfo* info = find(audioId);
    if (info == nullptr || info->state != AudioState::Paused)
        return;
    s_impl->resume(audioId);
    info->state = AudioState::Playing;
}

void AudioEngine::resumeAll()
{
    // This also wakes sounds that were paused singly, as nothing records which call paused them.
    for (auto& entry : s_audioInfoById)
        resume(entry.first);
}

void AudioEngine::stop(int audioId)
{
    if (find(audioId) == nullptr)
        return;
    // The back end stops the sound while its info still exists; the records go afterwards.
    s_impl->stop(audioId);
    releaseAudioId(audioId);
}

void AudioEngine::stopAll()
{
    if (s_impl == nullptr)
        return;
    s_impl->stopAll();
    for (auto& entry : s_profileStatesByName)
        entry.second.audioIds.clear();
    if (s_defaultProfileState != nullptr)
        s_defaultProfileState->audioIds.clear();
    s_audioIdsByFile.clear();
    s_audioInfoById.clear();
}

void AudioEngine::uncache(const std::string& filePath)
{
    auto file = s_audioIdsByFile.find(filePath);
    if (file != s_audioIdsByFile.end())
    {
        // A copy, so the loop does not depend on the list staying unchanged while the back end
        // stops the sounds.
        const std::list<int> ids = file->second;
        for (int audioId : ids)
        {
            s_impl->stop(audioId);
            // Not releaseAudioId, since the file's whole entry is erased after the loop.
            forget(audioId);
        }
        s_audioIdsByFile.erase(filePath);
    }
    if (s_impl != nullptr)
        s_impl->uncache(filePath);
}

void AudioEngine::uncacheAll()
{
    if (s_impl == nullptr)
        return;
    // Stops the sounds before the back end drops what it has cached.
    stopAll();
    s_impl->uncacheAll();
}

float AudioEngine::getDuration(int audioId)
{
    InstanceInfo* info = find(audioId);
    if (info == nullptr || info->state == AudioState::Initializing)
        return UNKNOWN_TIME;
    // A known duration is asked for once and kept; an unknown one is asked for again on the next
    // call.
    if (info->duration == UNKNOWN_TIME)
        info->duration = s_impl->getDuration(audioId);
    return info->duration;
}

bool AudioEngine::setCurrentTime(int audioId, float seconds)
{
    InstanceInfo* info = find(audioId);
    // A seek during initialisation is dropped, not kept for later.
    if (info == nullptr || info->state == AudioState::Initializing)
        return false;
    return s_impl->setCurrentTime(audioId, seconds);
}

float AudioEngine::getCurrentTime(int audioId)
{
    InstanceInfo* info = find(audioId);
    if (info == nullptr || info->state == AudioState::Initializing)
        return 0.0f;
    return s_impl->getCurrentTime(audioId);
}

void AudioEngine::setFinishCallback(int audioId,
                                    const std::function<void(int, const std::string&)>& callback)
{
    if (find(audioId) != nullptr)
        s_impl->setFinishCallback(audioId, callback);
}

AudioEngine::AudioState AudioEngine::getState(int audioId)
{
    InstanceInfo* info = find(audioId);
    // Error also answers for a stopped sound, as its info is gone.
    return info == nullptr ? AudioState::Error : info->state;
}

int AudioEngine::getMaxAudioInstance()
{
    return s_maxAudioInstances;
}

bool AudioEngine::setMaxAudioInstance(int maxInstances)
{
    if (maxInstances < 1 || maxInstances > kMaxInstancesLimit)
        return false;
    // Only admits reads this, so a limit lowered below the current count refuses new sounds but
    // stops none.
    s_maxAudioInstances = maxInstances;
    return true;
}

AudioProfile* AudioEngine::getProfile(int audioId)
{
    InstanceInfo* info = find(audioId);
    // Null for an unknown id and for a sound started without a profile state. Otherwise this is
    // the stored profile itself, not a copy.
    return info == nullptr || info->profileState == nullptr ? nullptr
                                                            : &info->profileState->profile;
}

AudioProfile* AudioEngine::getProfile(const std::string& profileName)
{
    auto state = s_profileStatesByName.find(profileName);
    return state == s_profileStatesByName.end() ? nullptr : &state->second.profile;
}

AudioProfile* AudioEngine::getDefaultProfile()
{
    // Until this first call, sounds played without a profile have no state, and only the
    // engine-wide limit holds for them.
    if (s_defaultProfileState == nullptr)
        s_defaultProfileState = new ProfileState();
    return &s_defaultProfileState->profile;
}

// Takes the id out of its profile's list and forgets its info, leaving its file's list alone.
void AudioEngine::forget(int audioId)
{
    InstanceInfo* info = find(audioId);
    if (info == nullptr)
        return;
    if (info->profileState != nullptr)
        info->profileState->audioIds.remove(audioId);
    s_audioInfoById.erase(audioId);
}

void AudioEngine::releaseAudioId(int audioId)
{
    InstanceInfo* info = find(audioId);
    if (info == nullptr)
        return;
    if (info->filePath != nullptr)
    {
        auto file = s_audioIdsByFile.find(*info->filePath);
        if (file != s_audioIdsByFile.end())
        {
            file->second.remove(audioId);
            // Erasing the entry destroys the key that info->filePath points at, so nothing after
            // this may read it; forget does not.
            if (file->second.empty())
                s_audioIdsByFile.erase(file);
        }
    }
    forget(audioId);
}

void AudioEngine::audioIdStarted(int audioId)
{
    // Makes the info if there is none yet: a start can be reported before play2d has its id back,
    // and play2d then fills in the other fields without resetting the state.
    s_audioInfoById[audioId].state = AudioState::Playing;
}

std::string AudioEngine::filePathOf(int audioId)
{
    InstanceInfo* info = find(audioId);
    // Returned by value, so the text outlives the file's entry.
    return info == nullptr || info->filePath == nullptr ? std::string() : *info->filePath;
}

AudioEngineImpl* AudioEngine::backEnd()
{
    return s_impl;
}

} // namespace experimental
} // namespace kite
