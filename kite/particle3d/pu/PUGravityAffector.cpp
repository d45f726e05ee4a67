/*
 * Adds to each particle's velocity a pull towards the affector, scaled by both masses, the
 * system's velocity scale and the specialisation factor; a negative gravity reverses it.
 */
#include "kite/particle3d/pu/PUGravityAffector.h"

#include "kite/particle3d/pu/PUGravityAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUGravityAffector::preUpdateAffector(float deltaTime)
{
    // The returned position is not needed here, because updatePUAffector() reads _derivedPosition
    // itself for each particle.
    getDerivedPosition();
}

void PUGravityAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    const Vec3 offset = _derivedPosition - particle->position;
    const float lengthSquared = offset.lengthSquared();
    // A particle exactly on the affector has no direction to be pulled in, and the division below
    // would be by zero.
    if (lengthSquared <= 0.0f)
        return;
    PUParticleSystem3D* system = getPUParticleSystem();
    const float velocityScale = system ? system->getParticleSystemScaleVelocity() : 1.0f;
    // The offset is not normalised, so the pull falls off with the distance rather than its square.
    const float pull = velocityScale * _gravity * particle->mass * _mass / lengthSquared;
    // With the other factors at 1, distance 10 gives 10 / 100 = 0.1 per second and distance 20
    // gives 20 / 400 = 0.05.
    particle->direction +=
        offset * (pull * deltaTime * calculateAffectSpecialisationFactor(particle));
}

void PUGravityAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    static_cast<PUGravityAffector*>(affector)->_gravity = _gravity;
}

bool PUGravityAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                         PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUGravityAffector>(property->parent);
    float gravity = 0.0f;
    if (!affector || property->name != "gravity"
        || !puproperty::readReal(compiler, property, &gravity))
        return false;
    affector->setGravity(gravity);
    return true;
}

} // namespace kite
