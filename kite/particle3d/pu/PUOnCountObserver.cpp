/*
 * Numbers the particles as they are emitted and compares each number with the threshold. The count
 * restarts with the observer and stops moving once the answer can no longer change for the two
 * ordering operators.
 */
#include "kite/particle3d/pu/PUOnCountObserver.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

void PUOnCountObserver::notifyStart()
{
    PUObserver::notifyStart();
    // One-based: the count is the number of the particle about to be tested, not of those already
    // seen.
    _count = 1;
}

bool PUOnCountObserver::observe(PUParticle3D* particle, float deltaTime)
{
    // Only the update of its emission counts a particle, so each is counted once.
    if (!particle || !particle->hasEventFlags(PUParticle3D::EMITTED))
        return false;
    // With threshold 3, CO_LESS_THAN fires for particles 1 and 2, CO_EQUALS for the third alone,
    // and CO_GREATER_THAN from the fourth on.
    switch (_compare)
    {
    case CO_GREATER_THAN:
        if (_count > _threshold)
            return true;
        ++_count;
        return false;
    case CO_EQUALS:
    {
        const bool reached = _count == _threshold;
        ++_count;
        return reached;
    }
    case CO_LESS_THAN:
        if (_count < _threshold)
        {
            ++_count;
            return true;
        }
        return false;
    }
    return false;
}

void PUOnCountObserver::copyAttributesTo(PUObserver* observer)
{
    PUObserver::copyAttributesTo(observer);
    auto* target = static_cast<PUOnCountObserver*>(observer);
    target->_count = _count;
    target->_threshold = _threshold;
    target->_compare = _compare;
}

} // namespace kite
