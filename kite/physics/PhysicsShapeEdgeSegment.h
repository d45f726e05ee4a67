#pragma once

#include "kite/physics/PhysicsShape.h"

namespace kite {

// An immovable line from a to b, `border` thick on each side.
class PhysicsShapeEdgeSegment : public PhysicsShape
{
public:
    static PhysicsShapeEdgeSegment*
    create(const Vec2& a, const Vec2& b,
           const PhysicsMaterial& material = PHYSICS_SHAPE_DEFAULT_MATERIAL, float border = 1.0f);

    // The end points in world space, where the library placed them for the body.
    Vec2 getPointA() const;
    Vec2 getPointB() const;
    Vec2 getCenter() override;

protected:
    PhysicsShapeEdgeSegment() = default;
    bool init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border);
};

} // namespace kite
