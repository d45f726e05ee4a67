#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

class AABB;

// What every collider shares: how contact is tested, how a particle responds, and the movement of
// the current step that a particle's direction stands for.
class PUBaseCollider : public PUAffector
{
public:
    enum IntersectionType
    {
        IT_POINT = 0,
        IT_BOX = 1,
    };

    enum CollisionType
    {
        CT_NONE = 0,
        CT_BOUNCE = 1,
        CT_FLOW = 2,
    };

    // Refreshes the step's velocity scale from the owning system.
    void preUpdateAffector(float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getFriction() const { return _friction; }
    void setFriction(float friction) { _friction = friction; }
    float getBouncyness() const { return _bouncyness; }
    void setBouncyness(float bouncyness) { _bouncyness = bouncyness; }
    IntersectionType getIntersectionType() const { return _intersectionType; }
    void setIntersectionType(IntersectionType type) { _intersectionType = type; }
    CollisionType getCollisionType() const { return _collisionType; }
    void setCollisionType(CollisionType type) { _collisionType = type; }
    float getVelocityScale() const { return _velocityScale; }

    // The box of the given size centred on `position`.
    static void populateAlignedBox(AABB& box, const Vec3& position, float width, float height,
                                   float depth);
    // Friction slows a visual particle's spins on contact, in a random direction.
    void calculateRotationSpeedAfterCollision(PUParticle3D* particle) const;

protected:
    // Where the particle will be after this step.
    Vec3 predictedPosition(const PUParticle3D* particle) const;
    // Undoes the particle's move of this step.
    void moveBack(PUParticle3D* particle) const;
    // The rotation response, then the flag observers look for.
    void finishCollision(PUParticle3D* particle) const;

    float _friction = 0.0f;
    float _bouncyness = 1.0f;
    IntersectionType _intersectionType = IT_POINT;
    CollisionType _collisionType = CT_BOUNCE;
    float _velocityScale = 1.0f;
};

} // namespace kite
