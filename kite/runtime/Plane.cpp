#include "kite/runtime/Plane.h"

namespace kite {

void Plane::initPlane(const Vec3& normal, float dist)
{
    // A zero normal names no plane; keep the one there was rather than fill it with infinities.
    const float length = normal.length();
    if (length == 0.0f)
        return;
    const float inverseLength = 1.0f / length;
    _normal = normal * inverseLength;
    _dist = inverseLength * dist;
}

PointSide Plane::getSide(const Vec3& point) const
{
    const float distance = _normal.dot(point) - _dist;
    if (distance > 0)
        return PointSide::FRONT_PLANE;
    if (distance < 0)
        return PointSide::BEHIND_PLANE;
    return PointSide::IN_PLANE;
}

} // namespace kite
