#pragma once

#include "kite/runtime/Vec3.h"

namespace kite {

enum class PointSide
{
    IN_PLANE = 0,
    FRONT_PLANE = 1,
    BEHIND_PLANE = 2,
};

// The points p with dot(normal, p) = dist; the normal points to the plane's front.
class Plane
{
public:
    // The plane z = 0, facing +z.
    Plane() = default;

    // Scales the normal to unit length and the distance with it; a zero normal changes nothing.
    void initPlane(const Vec3& normal, float dist);
    PointSide getSide(const Vec3& point) const;
    const Vec3& getNormal() const { return _normal; }
    float getDist() const { return _dist; }

private:
    Vec3 _normal{0.0f, 0.0f, 1.0f};
    float _dist = 0.0f;
};

} // namespace kite
