#pragma once

#include "kite/runtime/AABB.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// An oriented box: a centre, three axes and a half size along each. Picking and fine collision use
// it where an axis-aligned box of a turned object would be too loose.
class OBB
{
public:
    // Every field zero.
    OBB() = default;
    // The same box as the axis-aligned one, with the world axes.
    explicit OBB(const AABB& aabb);
    // The box fitted to the points: its axes are the eigenvectors of the points' covariance. A null
    // pointer or a count below one reads nothing and leaves every field zero.
    OBB(const Vec3* points, int count);

    // Copies the values as given (the axes are not normalised).
    void set(const Vec3& center, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis,
             const Vec3& extents);
    void reset();
    // Bounds included.
    bool containPoint(const Vec3& point) const;
    // Eight corners in the same order as AABB::getCorners.
    void getCorners(Vec3* dst) const;
    // Separating-axis test over the face normals of both boxes and the cross products of their
    // edges; touching boxes intersect.
    bool intersects(const OBB& other) const;
    void transform(const Mat4& mat);

    Vec3 _center;
    Vec3 _xAxis;
    Vec3 _yAxis;
    Vec3 _zAxis;
    // Always the axes scaled by the extents; every operation that changes either recomputes them.
    Vec3 _extentX;
    Vec3 _extentY;
    Vec3 _extentZ;
    Vec3 _extents;

private:
    void computeExtAxis();
};

} // namespace kite
