#pragma once

#include "kite/physics/PhysicsShape.h"

namespace kite {

// An immovable closed outline: one segment per point, the last back to the first.
class PhysicsShapeEdgePolygon : public PhysicsShape
{
public:
    static PhysicsShapeEdgePolygon*
    create(const Vec2* points, int count,
           const PhysicsMaterial& material = PHYSICS_SHAPE_DEFAULT_MATERIAL, float border = 1.0f);

    Vec2 getCenter() override { return outlineCenter(); }
    // The number of segments, which is the number of corners.
    int getPointsCount() const { return static_cast<int>(_chipmunkShapes.size()); }
    // The first end point of every segment; `out` holds getPointsCount() points.
    void getPoints(Vec2* out) const { copyOutlinePoints(out); }

protected:
    PhysicsShapeEdgePolygon() = default;
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, float border);
};

} // namespace kite
