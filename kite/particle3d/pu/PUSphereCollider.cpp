/*
 * Tests each particle against a sphere, first where it is and then where this step will take it,
 * and answers a hit by bouncing it or sliding it along the surface. preUpdateAffector must run
 * before the particle updates, as it prepares the step and recentres the sphere. The translator
 * reads the sphere's own keywords and passes the rest to the shared collider translator.
 */
#include "kite/particle3d/pu/PUSphereCollider.h"

#include "kite/particle3d/pu/PUBaseColliderTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUSphereColliderTranslator.h"

namespace kite {

void PUSphereCollider::setRadius(float radius)
{
    _radius = radius;
    // The sphere keeps the unscaled radius; the collision tests use scaledRadius instead.
    _sphere.setRadius(radius);
}

float PUSphereCollider::scaledRadius() const
{
    // A sphere has one radius, so the three axis scales are averaged: radius 100 under scale (1,
    // 2, 3) gives 100 * 6 * 0.3333, about 200.
    return _radius * ((_affectorScale.x + _affectorScale.y + _affectorScale.z) * 0.3333f);
}

void PUSphereCollider::preUpdateAffector(float deltaTime)
{
    // The step's own travel, as the other colliders use: a whole direction vector would look a
    // second ahead and throw particles back by a second's travel.
    PUBaseCollider::preUpdateAffector(deltaTime);
    _sphere.setCenter(getDerivedPosition());
}

void PUSphereCollider::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    _predictedPosition = predictedPosition(particle);
    // A box test on a sphere has nothing to test against yet.
    if (_intersectionType != IT_POINT)
        return;
    const float radius = scaledRadius();
    Vec3 distance = particle->position - _derivedPosition;
    float length = distance.length();
    // True when the particle is already on the wrong side: outside for an inner collision, at or
    // within the radius otherwise.
    if (_innerCollision == (length > radius))
    {
        moveBack(particle);
    }
    else
    {
        distance = _predictedPosition - _derivedPosition;
        length = distance.length();
        // Still on the right side after the predicted move, so there is no hit; from here on
        // distance and length describe the predicted position.
        if (_innerCollision != (length > radius))
            return;
    }
    calculateDirectionAfterCollision(particle, distance, length);
    finishCollision(particle);
}

void PUSphereCollider::calculateDirectionAfterCollision(PUParticle3D* particle, Vec3 distance,
                                                        float length) const
{
    switch (_collisionType)
    {
    case CT_BOUNCE:
    {
        Vec3& direction = particle->direction;
        const float speed = direction.length();
        direction.normalize();
        distance.normalize();
        const float along = direction.dot(distance);
        // Mirrors the unit direction about the surface normal. Direction (3, -4, 0) against normal
        // (0, 1, 0) has speed 5 and along -0.8, becomes (0.6, 0.8, 0), and ends as (3, 4, 0) times
        // the bouncyness.
        direction = distance * (-2.0f * along) + direction;
        direction *= speed;
        direction *= _bouncyness;
        break;
    }
    case CT_FLOW:
        // Puts the particle on the surface along its line from the centre: at distance 6 with
        // radius 3, the offset is halved. The direction is left alone.
        particle->position = _derivedPosition + distance * (scaledRadius() / length);
        break;
    case CT_NONE:
        break;
    }
}

void PUSphereCollider::copyAttributesTo(PUAffector* affector)
{
    // The shared collider settings travel too, so an emitted copy responds as the script said.
    PUBaseCollider::copyAttributesTo(affector);
    auto* sphere = static_cast<PUSphereCollider*>(affector);
    sphere->_radius = _radius;
    sphere->_sphere = _sphere;
    sphere->_innerCollision = _innerCollision;
}

bool PUSphereColliderTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                        PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* collider = contextOf<PUSphereCollider>(property->parent);
    if (!collider)
        return false;
    const std::string& name = property->name;
    if (name == "radius" || name == "sphere_collider_radius")
    {
        float radius = 0.0f;
        if (!puproperty::readReal(compiler, property, &radius))
            return false;
        collider->setRadius(radius);
        return true;
    }
    if (name == "inner_collision")
    {
        bool inner = false;
        if (!puproperty::readBool(compiler, property, &inner))
            return false;
        collider->setInnerCollision(inner);
        return true;
    }
    PUBaseColliderTranslator colliderTranslator;
    return colliderTranslator.translateChildProperty(compiler, node);
}

} // namespace kite
