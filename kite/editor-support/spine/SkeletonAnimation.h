#pragma once

#include "kite/editor-support/spine/SkeletonRenderer.h"
#include "kite/editor-support/spine/TrackEntryListeners.h"

#include <functional>
#include <memory>
#include <string>

namespace spine {

class spAnimation;
class spAnimationState;
class spAnimationStateData;
struct spEvent;
struct spTrackEntry;

// A skeleton node that plays animations: set or queued on numbered tracks, cross-faded by mix
// durations, applied to the skeleton every frame. The state's start, end, complete and key
// events reach the four listeners, synchronously, from inside update, setAnimation,
// addAnimation, clearTrack and clearTracks. A listener may change the animations or even drop
// the node's last reference: the node keeps itself alive until the call it is in returns.
class SkeletonAnimation : public SkeletonRenderer
{
public:
    using TrackListener = TrackEntryListeners::TrackListener;
    using CompleteListener = TrackEntryListeners::CompleteListener;
    using EventListener = TrackEntryListeners::EventListener;

    // Null, with the renderer's log line, when the files cannot be loaded.
    static SkeletonAnimation* createWithFile(const std::string& skeletonDataFile,
                                             const std::string& atlasFile, float scale = 1);
    ~SkeletonAnimation() override;

    // The skeleton's clock, then the state advanced by dt times the time scale, applied, and the
    // world transforms computed.
    void update(float delta) override;

    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    // Null, logging "Spine: Animation not found: <name>", when the skeleton has no such animation.
    spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    // An empty function removes the listener.
    void setStartListener(const TrackListener& listener) { _listeners.startListener = listener; }
    void setEndListener(const TrackListener& listener) { _listeners.endListener = listener; }
    void setCompleteListener(const CompleteListener& listener)
    {
        _listeners.completeListener = listener;
    }
    void setEventListener(const EventListener& listener) { _listeners.eventListener = listener; }

    spAnimationState* getState() const { return _state.get(); }

    // Every state event; calls the matching listener. Subclasses may intercept.
    virtual void onAnimationStateEvent(int trackIndex, int type, spEvent* event, int loopCount);
    // The listeners hung on the track's current entry, if it carries any.
    virtual void onTrackEntryEvent(int trackIndex, int type, spEvent* event, int loopCount);

protected:
    SkeletonAnimation() = default;
    bool initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                      float scale) override;

private:
    static void animationStateHook(spAnimationState* state, int trackIndex, int type,
                                   const spEvent* event, int loopCount);
    static void disposeTrackEntryHook(spAnimationState* state, spTrackEntry* entry);
    const spAnimation* findAnimation(const std::string& name) const;

    std::unique_ptr<spAnimationStateData> _stateData;
    std::unique_ptr<spAnimationState> _state;
    TrackEntryListeners _listeners;
};

} // namespace spine
