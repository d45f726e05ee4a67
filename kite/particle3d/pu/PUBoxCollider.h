#pragma once

#include "kite/particle3d/pu/PUBaseCollider.h"
#include "kite/runtime/AABB.h"

namespace kite {

// Keeps particles out of an axis-aligned box around the collider, or inside it.
class PUBoxCollider : public PUBaseCollider
{
public:
    static PUBoxCollider* create() { return createAutoreleased<PUBoxCollider>(); }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getWidth() const { return _width; }
    void setWidth(float width) { _width = width; }
    float getHeight() const { return _height; }
    void setHeight(float height) { _height = height; }
    float getDepth() const { return _depth; }
    void setDepth(float depth) { _depth = depth; }
    bool isInnerCollision() const { return _innerCollision; }
    // True holds particles inside; false keeps them out.
    void setInnerCollision(bool inner) { _innerCollision = inner; }

    void calculateBounds();
    // Whether `value` is no larger than the position's distance to any face.
    bool isSmallestValue(float value, const Vec3& position) const;
    void calculateDirectionAfterCollision(PUParticle3D* particle) const;

private:
    // Whether the particle, or its box, collides at `position`.
    bool collidesAt(const PUParticle3D* particle, const Vec3& position) const;

    float _width = 100.0f;
    float _height = 100.0f;
    float _depth = 100.0f;
    float _xmin = 0.0f;
    float _xmax = 0.0f;
    float _ymin = 0.0f;
    float _ymax = 0.0f;
    float _zmin = 0.0f;
    float _zmax = 0.0f;
    AABB _box;
    Vec3 _predictedPosition;
    bool _innerCollision = false;
};

} // namespace kite
