#pragma once

#include "kite/editor-support/spine/runtime/spTrackEntry.h"

#include <string>
#include <vector>

namespace spine {

class spAnimationStateData;
class spSkeleton;
struct spEvent;

// Plays animations on numbered tracks: one current entry per track, queued entries that follow
// it, and cross-fades by the data's mix durations.
//
// Events (start, end, complete with its loop count, and key events) reach the listener hook once
// the step that raised them has finished, so a listener may set, queue or clear animations on any
// track; entries are disposed (through the disposal hook) after the events that name them.
class spAnimationState
{
public:
    enum EventType
    {
        Start = 0,
        End = 1,
        Complete = 2,
        Event = 3
    };
    using Listener = void (*)(spAnimationState* state, int trackIndex, int type,
                              const spEvent* event, int loopCount);
    using DisposeHook = void (*)(spAnimationState* state, spTrackEntry* entry);

    // The data must outlive the state.
    explicit spAnimationState(spAnimationStateData& stateData);
    ~spAnimationState();
    spAnimationState(const spAnimationState&) = delete;
    spAnimationState& operator=(const spAnimationState&) = delete;

    spAnimationStateData& getData() const { return _data; }

    // Advances every track's clock; queued entries whose time has come become current, and
    // finished entries that do not loop end.
    void update(float delta);
    // Poses the skeleton from every track, lowest first, reporting the events passed.
    void apply(spSkeleton& skeleton);

    // Replaces the track's entry (which ends, and is faded from when a mix is set) and drops its
    // queue.
    spTrackEntry* setAnimation(int trackIndex, const spAnimation& animation, bool loop);
    // Queues after the track's last entry; a delay of 0 or less starts it at that entry's end,
    // less their mix duration. On an empty track it plays at once.
    spTrackEntry* addAnimation(int trackIndex, const spAnimation& animation, bool loop,
                               float delay);
    void clearTrack(int trackIndex);
    void clearTracks();
    spTrackEntry* getCurrent(int trackIndex) const;

    Listener listener = nullptr;
    DisposeHook disposeTrackEntry = nullptr;
    void* rendererObject = nullptr;

    // Track indices past this are refused, so a script cannot make the track list huge.
    static constexpr int kMaxTracks = 1024;

private:
    struct Pending
    {
        int trackIndex;
        int type;
        const spEvent* event;
        int loopCount;
    };

    bool validTrack(int trackIndex) const;
    void setCurrent(int trackIndex, spTrackEntry* entry);
    void raise(int trackIndex, int type, const spEvent* event = nullptr, int loopCount = 0);
    // The entry and everything queued after it go to the disposal list.
    void retireQueue(spTrackEntry* entry);
    void retire(spTrackEntry* entry);
    // Reports the pending events, then disposes the retired entries.
    void deliver();
    // Runs a step whose events are delivered together once it is over.
    template <typename Step>
    void asOneStep(Step step)
    {
        const bool delivering = _delivering;
        _delivering = true;
        step();
        _delivering = delivering;
        deliver();
    }

    spAnimationStateData& _data;
    std::vector<spTrackEntry*> _tracks;
    std::vector<Pending> _pending;
    std::vector<spTrackEntry*> _retired;
    std::vector<const spEvent*> _fired;
    bool _delivering = false;
};

} // namespace spine
