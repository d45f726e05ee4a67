#pragma once

#include "kite/particle3d/pu/PUBaseCollider.h"
#include "kite/particle3d/pu/PUSphere.h"

namespace kite {

// Keeps particles out of a sphere around the collider, or inside it.
class PUSphereCollider : public PUBaseCollider
{
public:
    static PUSphereCollider* create() { return createAutoreleased<PUSphereCollider>(); }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getRadius() const { return _radius; }
    void setRadius(float radius);
    const PUSphere& getSphere() const { return _sphere; }
    bool isInnerCollision() const { return _innerCollision; }
    // True holds particles inside; false keeps them out.
    void setInnerCollision(bool inner) { _innerCollision = inner; }

    // `distance` runs from the centre to the particle and `length` is its length.
    void calculateDirectionAfterCollision(PUParticle3D* particle, Vec3 distance,
                                          float length) const;

private:
    // The radius under the affector scale.
    float scaledRadius() const;

    float _radius = 100.0f;
    PUSphere _sphere;
    Vec3 _predictedPosition;
    bool _innerCollision = false;
};

} // namespace kite
