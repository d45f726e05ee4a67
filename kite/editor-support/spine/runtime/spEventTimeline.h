#pragma once

#include "kite/editor-support/spine/runtime/spEvent.h"
#include "kite/editor-support/spine/runtime/spTimeline.h"

namespace spine {

// Events keyed at times; each key fires once when the animation's time passes it.
class spEventTimeline : public spTimeline
{
public:
    // Keys must be added in time order.
    void addKey(float time, const spEvent& event);

    void apply(spSkeleton& skeleton, float lastTime, float time,
               std::vector<const spEvent*>* firedEvents, float alpha) const override;

private:
    std::vector<float> _times;
    std::vector<spEvent> _events;
};

} // namespace spine
