/*
 * Makes its draw at the start of an update, through handleObserve with a null particle, so the
 * outcome does not depend on the number of particles.
 */
#include "kite/particle3d/pu/PUOnRandomObserver.h"

#include <cstdlib>

namespace kite {

void PUOnRandomObserver::preUpdateObserver(float deltaTime)
{
    PUObserver::preUpdateObserver(deltaTime);
    handleObserve(nullptr, deltaTime);
}

bool PUOnRandomObserver::observe(PUParticle3D* particle, float deltaTime)
{
    // The platform generator, so a seeded run repeats.
    const float draw = static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
    // A higher threshold fires less often, and from 1 upwards never.
    return draw > _threshold;
}

void PUOnRandomObserver::copyAttributesTo(PUObserver* observer)
{
    PUObserver::copyAttributesTo(observer);
    static_cast<PUOnRandomObserver*>(observer)->_threshold = _threshold;
}

} // namespace kite
