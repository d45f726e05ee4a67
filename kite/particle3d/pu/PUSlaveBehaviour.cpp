/*
 * Pins a slave particle to its master by overwriting its position and direction on every update,
 * and clones itself through copyAttributesTo.
 */
#include "kite/particle3d/pu/PUSlaveBehaviour.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

PUSlaveBehaviour* PUSlaveBehaviour::create()
{
    auto* behaviour = new PUSlaveBehaviour();
    behaviour->autorelease();
    return behaviour;
}

void PUSlaveBehaviour::updateBehaviour(PUParticle3D* particle, float deltaTime)
{
    // Without a live master the particle keeps the position and direction it already has.
    if (!masterParticle || masterParticle->hasEventFlags(PUParticle3D::EXPIRED))
        return;
    particle->position = masterParticle->position;
    particle->direction = masterParticle->direction;
}

PUBehaviour* PUSlaveBehaviour::clone()
{
    PUSlaveBehaviour* behaviour = create();
    copyAttributesTo(behaviour);
    return behaviour;
}

} // namespace kite
