#pragma once

#include <functional>

namespace spine {

struct spEvent;

// Listeners hung on one track entry, called for that entry's track; freed with the entry.
struct TrackEntryListeners
{
    using TrackListener = std::function<void(int trackIndex)>;
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
    using EventListener = std::function<void(int trackIndex, spEvent* event)>;

    // Calls the listener for the event's type (0 start, 1 end, 2 complete, 3 key event) when it
    // is set; other types call nothing.
    void notify(int trackIndex, int type, spEvent* event, int loopCount) const;

    TrackListener startListener;
    TrackListener endListener;
    CompleteListener completeListener;
    EventListener eventListener;
};

} // namespace spine
