#pragma once

#include "kite/physics/PhysicsShape.h"

namespace kite {

// A solid disc. It takes only uniform scales, of which it keeps the size and drops the sign.
class PhysicsShapeCircle : public PhysicsShape
{
public:
    static PhysicsShapeCircle*
    create(float radius, const PhysicsMaterial& material = PHYSICS_SHAPE_DEFAULT_MATERIAL,
           const Vec2& offset = Vec2::ZERO);
    static float calculateArea(float radius);
    static float calculateMoment(float mass, float radius, const Vec2& offset = Vec2::ZERO);

    float calculateArea() override;
    float calculateDefaultMoment() override;
    float getRadius() const;
    Vec2 getOffset() override;
    void setScale(float scaleX, float scaleY) override;

protected:
    PhysicsShapeCircle() = default;
    bool init(float radius, const PhysicsMaterial& material, const Vec2& offset);
    void applyScale() override;

    float _radius = 0.0f;
    Vec2 _offset;
};

} // namespace kite
