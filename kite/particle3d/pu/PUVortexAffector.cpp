/*
 * Swirls particles around the affector by one small rotation per update. The pre-update step
 * builds that rotation once, as a quaternion and as a matrix, and the per-particle step then
 * applies it to position, direction and orientation. The pre-update must therefore run first in
 * each update, or particles turn by the previous step's angle.
 */
#include "kite/particle3d/pu/PUVortexAffector.h"

#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUVortexAffectorTranslator.h"

namespace kite {

namespace {

const puproperty::AttributeKeyword<PUVortexAffector> vortexAffectorKeywords[] = {
    {"rotation_speed", &PUVortexAffector::setRotationSpeed},
    {"vortex_aff_speed", &PUVortexAffector::setRotationSpeed},
};

} // namespace

void PUVortexAffector::preUpdateAffector(float deltaTime)
{
    PUParticleSystem3D* system = getPUParticleSystem();
    // The axis is given in the system's frame, so it is turned by the system's orientation to
    // follow a tilted system. Without a system it is used as it stands.
    const Vec3 axis =
        system ? rotated(system->getDerivedOrientation(), _rotationVector) : _rotationVector;
    const float elapsed = system ? system->getTimeElapsedSinceStart() : 0.0f;
    // The angle covers just this step: a speed of 1 radian per second over 0.02 seconds turns
    // particles by 0.02 radians.
    _rotation = Quaternion(axis, _rotationSpeed.evaluate(elapsed) * deltaTime);
    Mat4::createRotation(_rotation, &_rotationMatrix);
    // Called for its effect, as the result is dropped: updatePUAffector reads _derivedPosition as
    // the centre for each particle.
    getDerivedPosition();
}

void PUVortexAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    if (particle->frozen)
        return;
    // The offset from the centre is what turns, which keeps the particle's distance from the
    // affector; turning the position itself would swing it about the origin.
    Vec3 offset = particle->position - _derivedPosition;
    _rotationMatrix.transformVector(&offset);
    particle->position = _derivedPosition + offset;
    _rotationMatrix.transformVector(&particle->direction);
    // The step stands on the left, so it is applied after the orientation the particle already
    // has.
    particle->orientation = _rotation * particle->orientation;
}

void PUVortexAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* vortex = static_cast<PUVortexAffector*>(affector);
    vortex->_rotationVector = _rotationVector;
    vortex->_rotation = _rotation;
    vortex->_rotationMatrix = _rotationMatrix;
    _rotationSpeed.copyTo(vortex->_rotationSpeed);
}

bool PUVortexAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                        PUAbstractNode* node)
{
    // Speed keywords are settled here; an empty result means the property may still be the axis.
    if (auto applied =
            puproperty::translateAttributeProperty(compiler, node, vortexAffectorKeywords))
        return *applied;
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUVortexAffector>(property->parent);
    if (!affector)
        return false;
    Vec3 axis;
    if ((property->name != "rotation_axis" && property->name != "vortex_aff_vector")
        || !puproperty::readVector3(compiler, property, &axis))
        return false;
    affector->setRotationVector(axis);
    return true;
}

bool PUVortexAffectorTranslator::translateChildObject(PUScriptCompiler* compiler,
                                                      PUAbstractNode* node)
{
    return puproperty::translateAttributeObject(compiler, node, vortexAffectorKeywords);
}

} // namespace kite
