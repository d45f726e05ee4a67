#pragma once

#include <vector>

namespace spine {

class spCurve;
class spSkeleton;
struct spEvent;

// One keyed property of an animation, posing the skeleton at a time.
class spTimeline
{
public:
    virtual ~spTimeline() = default;

    // Moves the keyed property `alpha` of the way from its current pose to its keyed value at
    // `time`. Timelines that fire events append those keyed in (lastTime, time] to `firedEvents`
    // when it is given.
    virtual void apply(spSkeleton& skeleton, float lastTime, float time,
                       std::vector<const spEvent*>* firedEvents, float alpha) const = 0;

protected:
    // The last key at or before `time`; -1 before the first.
    static int keyAt(const std::vector<float>& times, float time);
    // How far from `key` towards the next key the value is at `time`, through the curve.
    static float percentAfter(const std::vector<float>& times, const spCurve& curve, int key,
                              float time);
};

} // namespace spine
