#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// An axis-aligned box: the bounds of models and meshes, and what a camera's frustum culls.
// The reset box has its minimum above its maximum, so it is empty and merging it changes nothing.
class AABB
{
public:
    AABB() { reset(); }
    AABB(const Vec3& min, const Vec3& max)
        : _min(min)
        , _max(max)
    {
    }

    void set(const Vec3& min, const Vec3& max);
    void reset();
    // Empty when the minimum lies above the maximum on any axis.
    bool isEmpty() const;
    Vec3 getCenter() const;
    // Eight corners: the four of the +z face from the top left going anticlockwise seen from +z
    // (-x+y, -x-y, +x-y, +x+y), then the -z face (+x+y, +x-y, -x-y, -x+y).
    void getCorners(Vec3* dst) const;
    // Touching boxes intersect.
    bool intersects(const AABB& other) const;
    // Bounds included.
    bool containPoint(const Vec3& point) const;
    void merge(const AABB& other);
    // Grows the box over the points without resetting it first.
    void updateMinMax(const Vec3* points, long count);
    // The box around the eight transformed corners; an empty box stays as it is.
    void transform(const Mat4& mat);

    Vec3 _min;
    Vec3 _max;
};

} // namespace kite
