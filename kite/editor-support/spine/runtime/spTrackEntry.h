#pragma once

namespace spine {

class spAnimation;

// One animation played on a track: its clock, its place in the track's queue and the entry it
// cross-fades from. Owned by the animation state.
struct spTrackEntry
{
    spTrackEntry(int track, const spAnimation& played, bool loops);

    int trackIndex;
    const spAnimation* animation;
    bool loop;
    // Seconds of the previous entry's time after which this queued entry starts.
    float delay = 0;
    float time = 0;
    // The time events and completions were last reported up to; below 0 before the first apply.
    float lastTime = -1;
    // One pass: the animation's duration.
    float endTime;
    float mixTime = 0;
    float mixDuration = 0;
    spTrackEntry* next = nullptr;
    spTrackEntry* previous = nullptr;
    // Whatever the state's owner hangs on the entry; the disposal hook frees it.
    void* rendererObject = nullptr;
};

} // namespace spine
