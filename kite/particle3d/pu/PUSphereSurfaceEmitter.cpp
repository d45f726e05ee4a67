/*
 * Places each particle at a random point on a sphere and, with auto direction, sends it outwards
 * from there. The position step must run first, because it picks the random vector that the
 * direction step reuses.
 */
#include "kite/particle3d/pu/PUSphereSurfaceEmitter.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUSphereSurfaceEmitterTranslator.h"

namespace kite {

void PUSphereSurfaceEmitter::initParticlePosition(PUParticle3D* particle)
{
    const float x = 2.0f * randomUnit() - 1.0f;
    const float y = 2.0f * randomUnit() - 1.0f;
    const float z = 2.0f * randomUnit() - 1.0f;
    _randomVector = Vec3(x, y, z).getNormalized();
    // Scaling after normalising stretches the sphere into an ellipsoid: radius 10 under scale (2,
    // 1, 1) reaches 20 along x and 10 along y and z.
    const Vec3 offset = Vec3(_randomVector.x * _emitterScale.x, _randomVector.y * _emitterScale.y,
                             _randomVector.z * _emitterScale.z)
                        * _radius;
    particle->position = getDerivedPosition() + rotated(systemOrientation(), offset);
    particle->startPosition = particle->position;
}

void PUSphereSurfaceEmitter::initParticleDirection(PUParticle3D* particle)
{
    if (!_autoDirection)
    {
        PUEmitter::initParticleDirection(particle);
        return;
    }
    const float angle = generateAngle();
    // A zero angle keeps the exact outward vector; otherwise it is deflected by that angle.
    particle->direction =
        angle != 0.0f ? randomDeviant(_randomVector, _upVector, angle) : _randomVector;
    particle->startDirection = particle->direction;
}

void PUSphereSurfaceEmitter::copyAttributesTo(PUEmitter* emitter)
{
    PUEmitter::copyAttributesTo(emitter);
    static_cast<PUSphereSurfaceEmitter*>(emitter)->_radius = _radius;
}

bool PUSphereSurfaceEmitterTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                              PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* emitter = contextOf<PUSphereSurfaceEmitter>(node->parent);
    if (!emitter || (property->name != "radius" && property->name != "sphere_surface_em_radius"))
        return false;
    float radius = 0.0f;
    // An unreadable value keeps the current radius but still counts as handled; false is for other
    // keywords or a node outside this emitter.
    if (puproperty::readReal(compiler, property, &radius))
        emitter->setRadius(radius);
    return true;
}

} // namespace kite
