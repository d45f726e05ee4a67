#pragma once

#include "kite/editor-support/spine/runtime/spTimeline.h"

#include <memory>
#include <string>
#include <vector>

namespace spine {

// A named set of timelines lasting `duration` seconds.
class spAnimation
{
public:
    spAnimation(std::string animationName, std::vector<std::unique_ptr<spTimeline>> timelines,
                float duration);

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }

    // Poses the skeleton at `time` with weight `alpha` over its current pose; a looping animation
    // wraps both times into its duration. Key events passed since `lastTime` go to `firedEvents`.
    void apply(spSkeleton& skeleton, float lastTime, float time, bool loop,
               std::vector<const spEvent*>* firedEvents, float alpha = 1) const;

private:
    std::string _name;
    std::vector<std::unique_ptr<spTimeline>> _timelines;
    float _duration;
};

} // namespace spine
