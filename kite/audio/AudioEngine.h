#pragma once

#include "kite/audio/AudioProfile.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

namespace kite {
namespace experimental {

class AudioEngineImpl;

// The id-based audio engine: every play returns an audio id through which the caller changes
// volume, loop and position, pauses or stops the sound, and learns that it finished. A global
// limit on live instances and per-name profiles (at most so many at once, no sooner than so
// long after the last) keep bursts in check. Static members only; main thread only.
class AudioEngine
{
public:
    enum class AudioState : int32_t
    {
        Error = -1,
        Initializing = 0,
        Playing = 1,
        Paused = 2,
    };

    static constexpr int NO_AUDIO_ID = -1;
    static constexpr float UNKNOWN_TIME = -1.0f;
    static constexpr int kMaxInstancesLimit = 32;

    AudioEngine() = delete;

    static bool lazyInit();
    // Deletes the back end and the default profile and forgets every audio id.
    static void end();

    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);
    // Clamped to 0..1.
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();
    static void stop(int audioId);
    static void stopAll();
    // Stops every id of the file and drops its decoded data: the next play decodes it again.
    static void uncache(const std::string& filePath);
    static void uncacheAll();
    static float getDuration(int audioId);
    static bool setCurrentTime(int audioId, float seconds);
    static float getCurrentTime(int audioId);
    static void setFinishCallback(int audioId,
                                  const std::function<void(int, const std::string&)>& callback);
    static AudioState getState(int audioId);
    static int getMaxAudioInstance();
    // Accepts 1..32.
    static bool setMaxAudioInstance(int maxInstances);
    static AudioProfile* getProfile(int audioId);
    static AudioProfile* getProfile(const std::string& profileName);
    static AudioProfile* getDefaultProfile();

    // For the back end: an id ended or failed to start, or its player started.
    static void releaseAudioId(int audioId);
    static void audioIdStarted(int audioId);
    // The path an id was played with; empty for an unknown id.
    static std::string filePathOf(int audioId);
    // For tests: the back end, null before lazyInit and after end.
    static AudioEngineImpl* backEnd();

private:
    // The profile first, so that a pointer to the state is a pointer to its profile.
    struct ProfileState
    {
        AudioProfile profile;
        std::list<int> audioIds;
        double lastPlayTime = 0.0;
    };
    struct InstanceInfo
    {
        const std::string* filePath = nullptr;
        ProfileState* profileState = nullptr;
        float volume = 1.0f;
        bool loop = false;
        float duration = UNKNOWN_TIME;
        AudioState state = AudioState::Initializing;
    };

    static InstanceInfo* find(int audioId);
    static ProfileState* chooseProfileState(const AudioProfile* profile);
    static bool admits(const std::string& filePath, ProfileState* state);
    static void forget(int audioId);

    static AudioEngineImpl* s_impl;
    static ProfileState* s_defaultProfileState;
    static std::unordered_map<std::string, ProfileState> s_profileStatesByName;
    static std::unordered_map<std::string, std::list<int>> s_audioIdsByFile;
    static std::unordered_map<int, InstanceInfo> s_audioInfoById;
    static int s_maxAudioInstances;
};

} // namespace experimental
} // namespace kite
