/*
 * Works out after the particles of an update whether the alive count has reached the quota, and
 * keeps the answer for observe to return until the next calculation.
 */
#include "kite/particle3d/pu/PUOnQuotaObserver.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"

namespace kite {

void PUOnQuotaObserver::postUpdateObserver(float deltaTime)
{
    // Cleared first, so an observer without a system does not repeat an old answer.
    _result = false;
    if (!_particleSystem)
        return;
    const unsigned int particleQuota = _particleSystem->getParticleQuota();
    const unsigned int systemQuota = _particleSystem->getEmittedSystemQuota();
    const unsigned int emitterQuota = _particleSystem->getEmittedEmitterQuota();
    // With no type set, quotas of 100, 10 and 5 give a limit of 115; a set type narrows it to one
    // of them.
    unsigned int quota = particleQuota + systemQuota + emitterQuota;
    if (_particleTypeToObserveSet)
    {
        switch (_particleTypeToObserve)
        {
        case PUParticle3D::PT_VISUAL:
            quota = particleQuota;
            break;
        case PUParticle3D::PT_TECHNIQUE:
            quota = systemQuota;
            break;
        case PUParticle3D::PT_EMITTER:
            quota = emitterQuota;
            break;
        default:
            quota = 0;
            break;
        }
    }
    _result = static_cast<unsigned int>(_particleSystem->getAliveParticleCount()) >= quota;
}

} // namespace kite
