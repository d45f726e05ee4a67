#pragma once

#include "kite/runtime/AABB.h"
#include "kite/3d/OBB.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// A half line for picking: an origin and a direction every setter keeps at unit length.
class Ray
{
public:
    // From the origin along +z.
    Ray() = default;
    Ray(const Vec3& origin, const Vec3& direction);

    void set(const Vec3& origin, const Vec3& direction);
    // True when the ray starts inside the box (distance left unwritten) or meets one of its faces;
    // distance, when given, receives how far along the ray the nearest face is (0 on a miss).
    bool intersects(const AABB& box, float* distance = nullptr) const;
    // The same test in the box's own frame; the distance is measured along this ray.
    bool intersects(const OBB& box, float* distance = nullptr) const;
    void transform(const Mat4& mat);

    Vec3 _origin;
    Vec3 _direction{0.0f, 0.0f, 1.0f};
};

} // namespace kite
