/*
 * Routes a numbered track event to the matching std::function, passing on the loop count only for
 * completion and the event pointer only for key events.
 */
#include "kite/editor-support/spine/TrackEntryListeners.h"

namespace spine {

namespace {

template <typename Listener, typename... Arguments>
void callIfSet(const Listener& listener, Arguments... arguments)
{
    // Calling an empty std::function throws std::bad_function_call, so a listener that was not set
    // is skipped.
    if (listener)
    {
        // A copy: the listener may replace itself while it runs.
        Listener running = listener;
        running(arguments...);
    }
}

} // namespace

void TrackEntryListeners::notify(int trackIndex, int type, spEvent* event, int loopCount) const
{
    switch (type)
    {
    case 0:
        callIfSet(startListener, trackIndex);
        break;
    case 1:
        callIfSet(endListener, trackIndex);
        break;
    case 2:
        callIfSet(completeListener, trackIndex, loopCount);
        break;
    case 3:
        callIfSet(eventListener, trackIndex, event);
        break;
    default:
        break;
    }
}

} // namespace spine
