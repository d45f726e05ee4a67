/*
 * Reads and writes the percentage through a dynamic_cast, which also gives null for a null target.
 */
#include "kite/actions/ActionProgress.h"

#include "kite/scene/ProgressTimer.h"

namespace kite::detail {

float timerPercentage(const Node* target, float fallback)
{
    auto* timer = dynamic_cast<const ProgressTimer*>(target);
    return timer ? timer->getPercentage() : fallback;
}

void setTimerPercentage(Node* target, float from, float to, float time)
{
    // From 20 to 80, time 0.5 passes on 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        timer->setPercentage(from + (to - from) * time);
}

} // namespace kite::detail
