/*
 * Tests a particle's current speed against a scaled threshold and copies the settings behind that
 * test to another observer.
 */
#include "kite/particle3d/pu/PUOnVelocityObserver.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"

namespace kite {

bool PUOnVelocityObserver::observe(PUParticle3D* particle, float deltaTime)
{
    if (!particle || !_particleSystem)
        return false;
    // The scale is read on each call: a threshold of 30 under a system scale of 2 compares with
    // 60.
    const float threshold = _particleSystem->getParticleSystemScaleVelocity() * _threshold;
    return compare(_compare, particle->currentSpeed(), threshold);
}

void PUOnVelocityObserver::copyAttributesTo(PUObserver* observer)
{
    PUObserver::copyAttributesTo(observer);
    auto* target = static_cast<PUOnVelocityObserver*>(observer);
    target->_threshold = _threshold;
    target->_compare = _compare;
}

} // namespace kite
