#include "kite/particle3d/pu/PUOnClearObserver.h"

#include "kite/particle3d/pu/PUParticleSystem3D.h"

namespace kite {

void PUOnClearObserver::notifyStart()
{
    PUObserver::notifyStart();
    _continue = false;
}

void PUOnClearObserver::updateObserver(PUParticle3D* particle, float deltaTime, bool firstParticle)
{
    // Only arms the event: a particle was processed, so the system is no longer empty from the start.
    if (firstParticle)
        _continue = true;
}

void PUOnClearObserver::postUpdateObserver(float deltaTime)
{
    if (_continue && _particleSystem && _particleSystem->getAliveParticleCount() <= 0)
    {
        handleEvent(nullptr, deltaTime);
        _continue = false;
    }
}

} // namespace kite
