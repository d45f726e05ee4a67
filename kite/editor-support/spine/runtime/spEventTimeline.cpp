#include "kite/editor-support/spine/runtime/spEventTimeline.h"

namespace spine {

void spEventTimeline::addKey(float time, const spEvent& event)
{
    _times.push_back(time);
    _events.push_back(event);
}

void spEventTimeline::apply(spSkeleton&, float lastTime, float time,
                            std::vector<const spEvent*>* firedEvents, float) const
{
    if (firedEvents == nullptr)
        return;
    // A looping animation wrapped round: the keys after the old time, then from the start.
    if (lastTime > time)
    {
        for (std::size_t i = 0; i < _times.size(); ++i)
            if (_times[i] > lastTime)
                firedEvents->push_back(&_events[i]);
        lastTime = -1;
    }
    for (std::size_t i = 0; i < _times.size(); ++i)
        if (_times[i] > lastTime && _times[i] <= time)
            firedEvents->push_back(&_events[i]);
}

} // namespace spine
