/*
 * Supplies the parts of collision handling that derived colliders combine. preUpdateAffector fixes
 * the step's velocity scale, from which predictedPosition and moveBack work out the same
 * displacement, and finishCollision ends a contact with the spin response and the event flag. The
 * translator reads the shared settings and returns false for whatever it cannot apply.
 */
#include "kite/particle3d/pu/PUBaseCollider.h"

#include "kite/particle3d/pu/PUBaseColliderTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/runtime/AABB.h"

namespace kite {

void PUBaseCollider::preUpdateAffector(float deltaTime)
{
    PUParticleSystem3D* system = getPUParticleSystem();
    // Must run before the particles of a step are tested, or the predictions use the previous
    // step's scale. A step of 0.02 s with a velocity scale of 2 gives 0.04, so a direction of (10,
    // 0, 0) means a move of 0.4 units.
    _velocityScale = deltaTime * (system ? system->getParticleSystemScaleVelocity() : 1.0f);
}

void PUBaseCollider::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    // The target must be a collider, as the cast is unchecked. The velocity scale is left out
    // because preUpdateAffector sets it anew.
    auto* collider = static_cast<PUBaseCollider*>(affector);
    collider->_friction = _friction;
    collider->_bouncyness = _bouncyness;
    collider->_intersectionType = _intersectionType;
    collider->_collisionType = _collisionType;
}

void PUBaseCollider::populateAlignedBox(AABB& box, const Vec3& position, float width, float height,
                                        float depth)
{
    // A width of 2 around x = 1 gives a box from 0 to 2 on that axis.
    const Vec3 half(0.5f * width, 0.5f * height, 0.5f * depth);
    box.set(position - half, position + half);
}

void PUBaseCollider::calculateRotationSpeedAfterCollision(PUParticle3D* particle) const
{
    if (particle->kind != PUParticle3D::PT_VISUAL)
        return;
    // Friction 0.25 gives a factor of -0.75, or 0.75 after the flip. Friction 0 keeps the speed
    // and may only reverse the spin, while friction 1 stops it. Both rotation speeds use the same
    // factor, so they flip together.
    float factor = _friction - 1.0f;
    if (unitRand() > 0.5f)
        factor = -factor;
    particle->rotationSpeed *= factor;
    particle->zRotationSpeed *= factor;
}

Vec3 PUBaseCollider::predictedPosition(const PUParticle3D* particle) const
{
    return particle->position + particle->direction * _velocityScale;
}

void PUBaseCollider::moveBack(PUParticle3D* particle) const
{
    // This mirrors predictedPosition only while the direction is unchanged, so a response that
    // alters the direction has to come after it.
    particle->position -= particle->direction * _velocityScale;
}

void PUBaseCollider::finishCollision(PUParticle3D* particle) const
{
    calculateRotationSpeedAfterCollision(particle);
    particle->addEventFlags(PUParticle3D::COLLIDED);
}

bool PUBaseColliderTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                      PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* collider = contextOf<PUBaseCollider>(property->parent);
    // The collider is the context that the affector translator stored on the parent node before
    // visiting its properties.
    if (!collider)
        return false;
    const std::string& name = property->name;
    float real = 0.0f;
    std::string word;
    if (name == "friction" || name == "collision_friction")
    {
        // A value that cannot be read gives false, as an unknown keyword does, and the caller then
        // reports the property; the collider keeps its setting.
        if (!puproperty::readReal(compiler, property, &real))
            return false;
        collider->setFriction(real);
        return true;
    }
    if (name == "bouncyness" || name == "collision_bouncyness")
    {
        if (!puproperty::readReal(compiler, property, &real))
            return false;
        collider->setBouncyness(real);
        return true;
    }
    if (name == "intersection" || name == "collision_intersection")
    {
        if (!puproperty::readString(compiler, property, &word))
            return false;
        if (word == "point")
            collider->setIntersectionType(PUBaseCollider::IT_POINT);
        else if (word == "box")
            collider->setIntersectionType(PUBaseCollider::IT_BOX);
        else
            return false;
        return true;
    }
    if (name == "collision_type")
    {
        if (!puproperty::readString(compiler, property, &word))
            return false;
        // "none" is no response a script can choose: the collider keeps its own.
        if (word == "bounce")
            collider->setCollisionType(PUBaseCollider::CT_BOUNCE);
        else if (word == "flow")
            collider->setCollisionType(PUBaseCollider::CT_FLOW);
        else
            return false;
        return true;
    }
    return false;
}

} // namespace kite
