#include "kite/3d/Ray.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {

float axisOf(const Vec3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

} // namespace

Ray::Ray(const Vec3& origin, const Vec3& direction)
{
    set(origin, direction);
}

void Ray::set(const Vec3& origin, const Vec3& direction)
{
    _origin = origin;
    _direction = direction;
    _direction.normalize();
}

bool Ray::intersects(const AABB& box, float* distance) const
{
    const Vec3& min = box._min;
    const Vec3& max = box._max;
    if (min.x < _origin.x && _origin.x < max.x && min.y < _origin.y && _origin.y < max.y
        && min.z < _origin.z && _origin.z < max.z)
        return true;

    // A ray through an edge or corner meets its faces exactly at their borders, where rounding in
    // the direction can put the meeting point a hair outside both: allow for that.
    float size = 1.0f;
    for (int axis = 0; axis < 3; ++axis)
        size = std::max({size, std::fabs(axisOf(min, axis)), std::fabs(axisOf(max, axis))});
    const float slack = size * 1e-5f;

    bool hit = false;
    float best = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float origin = axisOf(_origin, axis);
        const float direction = axisOf(_direction, axis);
        // The min face only faces a ray coming from below, the max face one coming from above.
        const bool tries[2] = {origin <= axisOf(min, axis) && direction > 0,
                               origin >= axisOf(max, axis) && direction < 0};
        const float faces[2] = {axisOf(min, axis), axisOf(max, axis)};
        for (int side = 0; side < 2; ++side)
        {
            if (!tries[side])
                continue;
            const float t = (faces[side] - origin) / direction;
            if (t < 0)
                continue;
            const Vec3 point = _origin + _direction * t;
            bool within = true;
            for (int other = 0; other < 3; ++other)
                if (other != axis
                    && (axisOf(point, other) < axisOf(min, other) - slack
                        || axisOf(point, other) > axisOf(max, other) + slack))
                    within = false;
            if (within && (!hit || t < best))
            {
                hit = true;
                best = t;
            }
        }
    }
    if (distance != nullptr)
        *distance = best;
    return hit;
}

bool Ray::intersects(const OBB& box, float* distance) const
{
    const AABB local(-box._extents, box._extents);
    // The box's placement: its axes as the columns, its centre as the translation.
    Mat4 placement;
    const Vec3* columns[4] = {&box._xAxis, &box._yAxis, &box._zAxis, &box._center};
    for (int column = 0; column < 4; ++column)
    {
        placement.m[4 * column] = columns[column]->x;
        placement.m[4 * column + 1] = columns[column]->y;
        placement.m[4 * column + 2] = columns[column]->z;
    }
    // A box that cannot be inverted is tested with its placement as it stands.
    placement.inverse();
    Ray inBox = *this;
    inBox.transform(placement);
    return inBox.intersects(local, distance);
}

void Ray::transform(const Mat4& mat)
{
    mat.transformPoint(&_origin);
    mat.transformVector(&_direction);
    _direction.normalize();
}

} // namespace kite
