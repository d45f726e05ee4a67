/*
 * Tests particles against a plane through the collider's derived position and answers contact by
 * the collision type. The plane is stored ready-made, so a new normal or a rescale has to redefine
 * it before the next test. A particle already on or behind the plane and one predicted to cross it
 * share the same response.
 */
#include "kite/particle3d/pu/PUPlaneCollider.h"

#include "kite/particle3d/pu/PUBaseColliderTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPlaneColliderTranslator.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUPlaneCollider::setNormal(const Vec3& normal)
{
    _normal = normal;
    _plane.redefine(_normal, getDerivedPosition());
}

void PUPlaneCollider::notifyRescaled(const Vec3& scale)
{
    _plane.redefine(_normal, getDerivedPosition());
}

void PUPlaneCollider::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    _predictedPosition = predictedPosition(particle);
    // A box test on a plane has nothing to test against yet.
    if (_intersectionType != IT_POINT)
        return;
    // At 0.5 in front of the plane with a predicted -0.2, the particle collides without being
    // moved back; at 0 or below it is moved back first.
    if (_plane.getDistance(particle->position) <= 0.0f)
        moveBack(particle);
    else if (_plane.getDistance(_predictedPosition) > 0.0f)
        return;
    calculateDirectionAfterCollision(particle, deltaTime);
    finishCollision(particle);
}

void PUPlaneCollider::calculateDirectionAfterCollision(PUParticle3D* particle,
                                                       float deltaTime) const
{
    // Taken before the bounce normalizes the direction, which would lose the speed.
    const float length = particle->direction.length();
    switch (_collisionType)
    {
    case CT_BOUNCE:
    {
        // With normal (0, 1, 0), direction (3, -4, 0) and bouncyness 0.5, the unit direction is
        // (0.6, -0.8, 0), `along` is 0.8, the mirror image is (0.6, 0.8, 0) and the result is
        // (1.5, 2, 0).
        Vec3& direction = particle->direction;
        direction.normalize();
        const Vec3 away = -_normal;
        const float along = direction.dot(away);
        // The mirror image of the direction in the plane.
        direction = away * (-2.0f * along) + direction;
        direction *= length;
        direction *= _bouncyness;
        break;
    }
    case CT_FLOW:
        particle->position += _normal * (length * deltaTime);
        break;
    case CT_NONE:
        break;
    }
}

void PUPlaneCollider::copyAttributesTo(PUAffector* affector)
{
    PUBaseCollider::copyAttributesTo(affector);
    auto* plane = static_cast<PUPlaneCollider*>(affector);
    // The setter rebuilds the copy's plane at the copy's own derived position.
    plane->setNormal(_normal);
}

bool PUPlaneColliderTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                       PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* collider = contextOf<PUPlaneCollider>(property->parent);
    if (!collider)
        return false;
    if (property->name == "normal" || property->name == "plane_collider_normal")
    {
        Vec3 normal;
        if (!puproperty::readVector3(compiler, property, &normal))
            return false;
        collider->setNormal(normal);
        return true;
    }
    PUBaseColliderTranslator colliderTranslator;
    return colliderTranslator.translateChildProperty(compiler, node);
}

} // namespace kite
