#pragma once

#include "kite/particle3d/pu/PUBaseCollider.h"
#include "kite/particle3d/pu/PUPlane.h"

namespace kite {

// Keeps particles on the side of a plane through the collider that its normal points to.
class PUPlaneCollider : public PUBaseCollider
{
public:
    static PUPlaneCollider* create() { return createAutoreleased<PUPlaneCollider>(); }
    // Moves the plane with the system; the affector scale is not stored.
    void notifyRescaled(const Vec3& scale) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    const Vec3& getNormal() const { return _normal; }
    void setNormal(const Vec3& normal);
    const PUPlane& getPlane() const { return _plane; }
    void calculateDirectionAfterCollision(PUParticle3D* particle, float deltaTime) const;

private:
    Vec3 _normal;
    Vec3 _predictedPosition;
    PUPlane _plane;
};

} // namespace kite
