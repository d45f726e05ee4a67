#include "kite/runtime/Frustum.h"

#include "kite/runtime/Vec4.h"

namespace kite {

namespace {
Vec4 row(const Mat4& mat, int index)
{
    return Vec4(mat.m[index], mat.m[4 + index], mat.m[8 + index], mat.m[12 + index]);
}

void initFromClipRow(Plane* plane, const Vec4& p)
{
    plane->initPlane(Vec3(-p.x, -p.y, -p.z), p.w);
}
} // namespace

bool Frustum::initFrustum(const Mat4& viewProjection)
{
    _initialized = true;
    createPlane(viewProjection);
    return true;
}

// Each clip-space bound -w <= x, y, z <= w is a plane in world space once the rows of the
// view-projection matrix are combined.
void Frustum::createPlane(const Mat4& mat)
{
    const Vec4 r0 = row(mat, 0), r1 = row(mat, 1), r2 = row(mat, 2), r3 = row(mat, 3);
    initFromClipRow(&_planes[0], r3 + r0);
    initFromClipRow(&_planes[1], r3 - r0);
    initFromClipRow(&_planes[2], r3 + r1);
    initFromClipRow(&_planes[3], r3 - r1);
    initFromClipRow(&_planes[4], r3 + r2);
    initFromClipRow(&_planes[5], r3 - r2);
}

bool Frustum::isOutOfFrustum(const AABB& aabb) const
{
    if (!_initialized)
        return false;
    const int planeCount = _clipZ ? 6 : 4;
    for (int i = 0; i < planeCount; ++i)
    {
        // The corner furthest behind the plane: when even it is in front, the whole box is.
        const Vec3& normal = _planes[i].getNormal();
        const Vec3 corner(normal.x < 0 ? aabb._max.x : aabb._min.x,
                          normal.y < 0 ? aabb._max.y : aabb._min.y,
                          normal.z < 0 ? aabb._max.z : aabb._min.z);
        if (_planes[i].getSide(corner) == PointSide::FRONT_PLANE)
            return true;
    }
    return false;
}

} // namespace kite
