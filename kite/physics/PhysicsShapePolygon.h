#pragma once

#include "kite/physics/PhysicsShape.h"

#include <vector>

namespace kite {

// A solid convex polygon. Its points are kept clockwise, the offset already added; counter-clockwise
// input is turned round, and concave or degenerate input is refused.
class PhysicsShapePolygon : public PhysicsShape
{
public:
    static PhysicsShapePolygon*
    create(const Vec2* points, int count,
           const PhysicsMaterial& material = PHYSICS_SHAPE_DEFAULT_MATERIAL,
           const Vec2& offset = Vec2::ZERO);
    // Positive for clockwise points.
    static float calculateArea(const Vec2* points, int count);
    static float calculateMoment(float mass, const Vec2* points, int count,
                                 const Vec2& offset = Vec2::ZERO);

    float calculateArea() override;
    float calculateDefaultMoment() override;
    Vec2 getCenter() override;

    int getPointsCount() const { return static_cast<int>(_scaledPoints.size()); }
    // The vertex with the offset and scale applied; (0, 0) with a log line outside the vertices.
    Vec2 getPoint(int i) const;
    // `out` holds getPointsCount() points.
    void getPoints(Vec2* out) const;

protected:
    PhysicsShapePolygon() = default;
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset);
    // Shared with the box: checks and winds the points, then builds the library polygon.
    bool initPolygon(Type type, std::vector<Vec2> points, const PhysicsMaterial& material,
                     const Vec2& offset);
    void applyScale() override;

    std::vector<Vec2> _points;
    std::vector<Vec2> _scaledPoints;
};

} // namespace kite
