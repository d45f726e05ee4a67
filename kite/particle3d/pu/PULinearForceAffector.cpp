/*
 * Multiplies the force by the frame's time once in preUpdateAffector, which has to run before the
 * per-particle updates that reuse the product.
 */
#include "kite/particle3d/pu/PULinearForceAffector.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

void PULinearForceAffector::preUpdateAffector(float deltaTime)
{
    _scaledVector = _forceVector * deltaTime;
}

void PULinearForceAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    applyForce(particle, _scaledVector * calculateAffectSpecialisationFactor(particle));
}

} // namespace kite
