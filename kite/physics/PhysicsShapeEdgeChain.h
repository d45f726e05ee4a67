#pragma once

#include "kite/physics/PhysicsShape.h"

namespace kite {

// An immovable open line through its points: one segment fewer than points.
class PhysicsShapeEdgeChain : public PhysicsShape
{
public:
    static PhysicsShapeEdgeChain*
    create(const Vec2* points, int count,
           const PhysicsMaterial& material = PHYSICS_SHAPE_DEFAULT_MATERIAL, float border = 1.0f);

    Vec2 getCenter() override { return outlineCenter(); }
    int getPointsCount() const { return static_cast<int>(_chipmunkShapes.size()) + 1; }
    // Every point of the line in order; `out` holds getPointsCount() points.
    void getPoints(Vec2* out) const { copyOutlinePoints(out); }

protected:
    PhysicsShapeEdgeChain() = default;
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, float border);
};

} // namespace kite
