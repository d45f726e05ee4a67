#pragma once

#include <string>
#include <vector>

namespace KiteAudio {

class CDLongAudioSource;

extern const char* const AVAudioSessionCategoryAmbient;
extern const char* const AVAudioSessionCategorySoloAmbient;
extern const char* const AVAudioSessionCategoryPlayback;
extern const char* const AVAudioSessionCategoryPlayAndRecord;

// Told when an interruption of the session begins and ends.
class CDAudioSessionDelegate
{
public:
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;

protected:
    ~CDAudioSessionDelegate() = default;
};

// The process's audio session. Nothing else shares this machine's output with the game, so
// category and activation always succeed, no other application's audio plays and the route is
// never empty; tests make another application play and raise interruptions through the hooks.
// Main thread only.
class CDAudioSession
{
public:
    static CDAudioSession* sharedSession();

    void setDelegate(CDAudioSessionDelegate* delegate) { _delegate = delegate; }
    CDAudioSessionDelegate* delegate() const { return _delegate; }
    bool setCategory(const std::string& category);
    const std::string& category() const { return _category; }
    bool setActive(bool active);
    bool active() const { return _active; }
    bool otherAudioIsPlaying() const { return _otherAudioPlaying; }
    std::string audioRoute() const { return "Speaker"; }

    // Long audio sources register for the session's interruptions while they exist.
    void addSource(CDLongAudioSource* source);
    void removeSource(CDLongAudioSource* source);
    // Told of every interruption after the delegate, in the order they were added; an engine
    // with its own device observes the session this way while it lives.
    void addInterruptionObserver(CDAudioSessionDelegate* observer);
    void removeInterruptionObserver(CDAudioSessionDelegate* observer);

    // Test hooks.
    void setOtherAudioPlaying(bool playing) { _otherAudioPlaying = playing; }
    // Pauses every playing player, then tells the delegate and the observers.
    void raiseBeginInterruption();
    // Tells the delegate and the observers, then lets each source whose player the beginning
    // paused play again.
    void raiseEndInterruption();

private:
    CDAudioSessionDelegate* _delegate = nullptr;
    std::string _category;
    bool _active = false;
    bool _otherAudioPlaying = false;
    std::vector<CDLongAudioSource*> _sources;
    std::vector<CDLongAudioSource*> _interruptedSources;
    std::vector<CDAudioSessionDelegate*> _interruptionObservers;
};

} // namespace KiteAudio
