/*
 * Scales life or velocity by a step in proportion to the update's length, so repeated calls
 * compound.
 */
#include "kite/particle3d/pu/PUDoScaleEventHandler.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

void PUDoScaleEventHandler::handle(PUParticleSystem3D* system, PUParticle3D* particle,
                                   float deltaTime)
{
    if (!particle)
        return;
    // With a fraction of 0.2 and an update of 0.5 s the step is 0.1: a life of 10 becomes 9, a
    // direction of length 10 becomes 11.
    const float step = _scaleFraction * deltaTime;
    if (_scaleType == ST_TIME_TO_LIVE)
        particle->timeToLive -= step * particle->timeToLive;
    else if (_scaleType == ST_VELOCITY)
        particle->direction += particle->direction * step;
}

void PUDoScaleEventHandler::copyAttributesTo(PUEventHandler* eventHandler)
{
    PUEventHandler::copyAttributesTo(eventHandler);
    auto* target = static_cast<PUDoScaleEventHandler*>(eventHandler);
    target->_scaleFraction = _scaleFraction;
    target->_scaleType = _scaleType;
}

} // namespace kite
