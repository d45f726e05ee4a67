/*
 * Keeps a box as a minimum and a maximum corner and grows, tests and transforms it. Growing starts
 * from the reset box, whose inverted corners give way to the first point merged, so callers reset
 * before they collect points.
 */
#include "kite/runtime/AABB.h"

#include <algorithm>

namespace kite {

namespace {
// Finite sentinels, so arithmetic on a reset box never meets infinities.
constexpr float kResetExtent = 99999.0f;

bool overlapsOnAxis(float min1, float max1, float min2, float max2)
{
    // The ranges overlap when either one starts inside the other, ends included: 0 to 2 and 2 to 5
    // meet. An inverted range fails both halves, so a reset box does not intersect an ordinary
    // one.
    return (min1 >= min2 && min1 <= max2) || (min1 <= min2 && min2 <= max1);
}
} // namespace

void AABB::set(const Vec3& min, const Vec3& max)
{
    _min = min;
    _max = max;
}

void AABB::reset()
{
    _min.set(kResetExtent, kResetExtent, kResetExtent);
    _max.set(-kResetExtent, -kResetExtent, -kResetExtent);
}

bool AABB::isEmpty() const
{
    // The comparison is strict, so a box around a single point is not empty.
    return _min.x > _max.x || _min.y > _max.y || _min.z > _max.z;
}

Vec3 AABB::getCenter() const
{
    // For a reset box the sentinels cancel and the centre is the origin, so test isEmpty first
    // where that matters.
    return (_min + _max) * 0.5f;
}

void AABB::getCorners(Vec3* dst) const
{
    dst[0].set(_min.x, _max.y, _max.z);
    dst[1].set(_min.x, _min.y, _max.z);
    dst[2].set(_max.x, _min.y, _max.z);
    dst[3].set(_max.x, _max.y, _max.z);
    dst[4].set(_max.x, _max.y, _min.z);
    dst[5].set(_max.x, _min.y, _min.z);
    dst[6].set(_min.x, _min.y, _min.z);
    dst[7].set(_min.x, _max.y, _min.z);
}

bool AABB::intersects(const AABB& other) const
{
    return overlapsOnAxis(_min.x, _max.x, other._min.x, other._max.x)
           && overlapsOnAxis(_min.y, _max.y, other._min.y, other._max.y)
           && overlapsOnAxis(_min.z, _max.z, other._min.z, other._max.z);
}

bool AABB::containPoint(const Vec3& point) const
{
    return point.x >= _min.x && point.x <= _max.x && point.y >= _min.y && point.y <= _max.y
           && point.z >= _min.z && point.z <= _max.z;
}

void AABB::merge(const AABB& other)
{
    _min.set(std::min(_min.x, other._min.x), std::min(_min.y, other._min.y),
             std::min(_min.z, other._min.z));
    _max.set(std::max(_max.x, other._max.x), std::max(_max.y, other._max.y),
             std::max(_max.z, other._max.z));
}

void AABB::updateMinMax(const Vec3* points, long count)
{
    for (long i = 0; i < count; ++i)
    {
        const Vec3& point = points[i];
        _min.set(std::min(_min.x, point.x), std::min(_min.y, point.y), std::min(_min.z, point.z));
        _max.set(std::max(_max.x, point.x), std::max(_max.y, point.y), std::max(_max.z, point.z));
    }
}

void AABB::transform(const Mat4& mat)
{
    // The reset box's corners would map to a box of +-99999 that is never culled: empty stays empty.
    if (isEmpty())
        return;
    Vec3 corners[8];
    getCorners(corners);
    for (Vec3& corner : corners)
        mat.transformPoint(&corner);
    // The corners are already copied out; without this reset the result would also cover the old
    // box.
    reset();
    updateMinMax(corners, 8);
}

} // namespace kite
