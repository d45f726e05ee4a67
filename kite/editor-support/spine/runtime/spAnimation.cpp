/*
 * Applies an animation's timelines in stored order, giving each the same times, event list and
 * weight.
 */
#include "kite/editor-support/spine/runtime/spAnimation.h"

#include <cmath>
#include <utility>

namespace spine {

spAnimation::spAnimation(std::string animationName,
                         std::vector<std::unique_ptr<spTimeline>> timelines, float duration)
    : _name(std::move(animationName))
    , _timelines(std::move(timelines))
    , _duration(duration)
{
}

void spAnimation::apply(spSkeleton& skeleton, float lastTime, float time, bool loop,
                        std::vector<const spEvent*>* firedEvents, float alpha) const
{
    if (loop && _duration > 0)
    {
        // With a duration of 2, going from 1.9 to 2.1 becomes 1.9 to 0.1, so after a wrap lastTime
        // can exceed time.
        time = std::fmod(time, _duration);
        if (lastTime > 0)
            lastTime = std::fmod(lastTime, _duration);
    }
    for (const auto& timeline : _timelines)
        timeline->apply(skeleton, lastTime, time, firedEvents, alpha);
}

} // namespace spine
