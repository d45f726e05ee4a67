/*
 * Compares a time with the threshold: the system's time since start, or the age of the particle
 * being observed. The check made before the particles covers updates in which none is alive.
 */
#include "kite/particle3d/pu/PUOnTimeObserver.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"

namespace kite {

void PUOnTimeObserver::preUpdateObserver(float deltaTime)
{
    PUObserver::preUpdateObserver(deltaTime);
    // With no particle alive the per-particle calls never come; the system's time can still fire.
    if (_particleSystem && _particleSystem->getAliveParticleCount() < 1)
        handleObserve(nullptr, deltaTime);
}

bool PUOnTimeObserver::observe(PUParticle3D* particle, float deltaTime)
{
    float value = 0.0f;
    if (_sinceStartSystem)
    {
        if (!_particleSystem)
            return false;
        value = _particleSystem->getTimeElapsedSinceStart();
    }
    else if (particle)
    {
        // Age is the full lifetime minus what remains: 5 in total with 3 left gives 2, which
        // passes CO_GREATER_THAN for a threshold of 1.5.
        value = particle->totalTimeToLive - particle->timeToLive;
    }
    else
    {
        // A null particle has no age, so the check with no particle alive can fire only on the
        // system's time.
        return false;
    }
    return compare(_compare, value, _threshold);
}

void PUOnTimeObserver::copyAttributesTo(PUObserver* observer)
{
    PUObserver::copyAttributesTo(observer);
    auto* target = static_cast<PUOnTimeObserver*>(observer);
    target->_threshold = _threshold;
    target->_compare = _compare;
    target->_sinceStartSystem = _sinceStartSystem;
}

} // namespace kite
