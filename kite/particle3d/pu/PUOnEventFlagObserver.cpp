/*
 * Tests a particle's event flags against a mask; one shared bit is enough, so mask 6 matches flags
 * 2, and mask 0 matches nothing.
 */
#include "kite/particle3d/pu/PUOnEventFlagObserver.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

bool PUOnEventFlagObserver::observe(PUParticle3D* particle, float deltaTime)
{
    return particle && (particle->eventFlags & _eventFlag) != 0;
}

void PUOnEventFlagObserver::copyAttributesTo(PUObserver* observer)
{
    PUObserver::copyAttributesTo(observer);
    static_cast<PUOnEventFlagObserver*>(observer)->_eventFlag = _eventFlag;
}

} // namespace kite
