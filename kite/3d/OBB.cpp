/*
 * Builds oriented boxes, from an axis-aligned box or fitted to a point cloud, and tests them
 * against points and each other. A fit takes the eigenvectors of the points' covariance as axes
 * and measures the points' spread along them. A box is a centre, three unit axes and half-sizes,
 * plus the axes scaled by those half-sizes. containPoint reads the former, corners and box tests
 * the latter, so computeExtAxis has to follow each change of axes or half-sizes.
 */
#include "kite/3d/OBB.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

namespace kite {

namespace {

// A symmetric 3 x 3 matrix and its eigenvectors, of which only the upper triangle is kept current.
using Matrix3 = float[3][3];

void covarianceOf(const Vec3* points, int count, Matrix3 cov)
{
    // Sums in double keep many points from losing the small ones; each product stays in float.
    double s1[3] = {0.0, 0.0, 0.0};
    double s2[3][3] = {};
    for (int i = 0; i < count; ++i)
    {
        const float p[3] = {points[i].x, points[i].y, points[i].z};
        for (int a = 0; a < 3; ++a)
        {
            s1[a] += p[a];
            // Starting b at a fills the upper triangle only; the lower half is mirrored when cov
            // is written.
            for (int b = a; b < 3; ++b)
                s2[a][b] += static_cast<float>(p[a] * p[b]);
        }
    }
    const float n = static_cast<float>(count);
    for (int a = 0; a < 3; ++a)
        for (int b = a; b < 3; ++b)
        {
            // Mean of the products minus product of the means: for x values 0 and 2 the sums are 2
            // and 4, giving (4 - 2 * 2 / 2) / 2 = 1.
            cov[a][b] = static_cast<float>(s2[a][b] - s1[a] * s1[b] / n) / n;
            cov[b][a] = cov[a][b];
        }
}

// Replaces (g, h) by their rotation through the angle whose sine is s and tau = s / (1 + cos).
void rotatePair(float& g, float& h, double s, double tau)
{
    // Both results need both old values, so these are copied before g is overwritten.
    const double gOld = g;
    const double hOld = h;
    g = static_cast<float>(gOld - s * (hOld + gOld * tau));
    h = static_cast<float>(hOld + s * (gOld - hOld * tau));
}

// Cyclic Jacobi iteration: the columns of v become the eigenvectors of the symmetric matrix a.
void eigenvectorsOf(const Matrix3 cov, Matrix3 v)
{
    constexpr int kMaxSweeps = 50;
    Matrix3 a;
    float b[3];
    float d[3];
    // d holds the working diagonal, b its value at the start of the sweep, and z the changes
    // gathered during the sweep.
    float z[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            a[i][j] = cov[i][j];
            v[i][j] = i == j ? 1.0f : 0.0f;
        }
        b[i] = d[i] = a[i][i];
    }
    // The three elements above the diagonal, each rotated to zero in turn.
    static const int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep)
    {
        // Once these elements are practically zero the matrix is diagonal and v is final;
        // otherwise the sweep limit ends the loop.
        const float offDiagonal = std::fabs(a[0][1]) + std::fabs(a[0][2]) + std::fabs(a[1][2]);
        if (offDiagonal < FLT_EPSILON)
            break;
        // The first three sweeps pass over small elements and spend rotations on the large ones: a
        // sum of 0.9 gives a threshold of 0.02. Later sweeps rotate anything that is not zero.
        const float threshold = sweep < 3 ? 0.2f * offDiagonal / 9.0f : 0.0f;
        for (const auto& pair : kPairs)
        {
            const int p = pair[0];
            const int q = pair[1];
            const float g = 100.0f * std::fabs(a[p][q]);
            // After four sweeps, an element so small that even a hundredfold of it is lost when
            // added to either diagonal entry is set to zero without a rotation.
            if (sweep > 3 && std::fabs(d[p]) + g == std::fabs(d[p])
                && std::fabs(d[q]) + g == std::fabs(d[q]))
            {
                a[p][q] = 0.0f;
                continue;
            }
            if (std::fabs(a[p][q]) <= threshold)
                continue;
            double h = static_cast<double>(d[q]) - d[p];
            double t;
            // t is the tangent of the rotation angle. When the diagonal gap h dwarfs the element,
            // the plain quotient is exact enough and avoids squaring a huge theta.
            if (std::fabs(h) + g == std::fabs(h))
                t = a[p][q] / h;
            else
            {
                // Picks the smaller of the two possible angles, at most 45 degrees, which keeps
                // the iteration stable. Equal diagonal entries give theta = 0 and t = 1, exactly
                // 45 degrees.
                const double theta = 0.5 * h / a[p][q];
                t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                if (theta < 0.0)
                    t = -t;
            }
            const double c = 1.0 / std::sqrt(t * t + 1.0);
            const double s = t * c;
            const double tau = s / (1.0 + c);
            h = t * a[p][q];
            z[p] = static_cast<float>(z[p] - h);
            z[q] = static_cast<float>(z[q] + h);
            d[p] = static_cast<float>(d[p] - h);
            d[q] = static_cast<float>(d[q] + h);
            a[p][q] = 0.0f;
            // Three loops, so that every access stays in the upper triangle. For p = 0 and q = 2
            // only the middle one runs, with j = 1, and rotates a[0][1] with a[1][2].
            for (int j = 0; j < p; ++j)
                rotatePair(a[j][p], a[j][q], s, tau);
            for (int j = p + 1; j < q; ++j)
                rotatePair(a[p][j], a[j][q], s, tau);
            for (int j = q + 1; j < 3; ++j)
                rotatePair(a[p][j], a[q][j], s, tau);
            // The same rotation applied to the columns of v accumulates the eigenvectors.
            for (int j = 0; j < 3; ++j)
                rotatePair(v[j][p], v[j][q], s, tau);
        }
        for (int i = 0; i < 3; ++i)
        {
            // The diagonal is rebuilt from the sweep's starting value plus the summed changes,
            // which limits the rounding error that many small updates leave in d.
            b[i] += z[i];
            d[i] = b[i];
            z[i] = 0.0f;
        }
    }
}

// The smallest and largest value of dot(corner, axis) x |axis| over a box's corners.
void intervalOn(const Vec3* corners, const Vec3& axis, float* min, float* max)
{
    // The extra length factor stretches both boxes' intervals alike, so comparing them on one axis
    // is unaffected.
    const float length = axis.length();
    *min = *max = corners[0].dot(axis) * length;
    for (int i = 1; i < 8; ++i)
    {
        const float value = corners[i].dot(axis) * length;
        *min = std::fmin(*min, value);
        *max = std::fmax(*max, value);
    }
}

void faceDirections(const Vec3* c, Vec3* faces)
{
    // Relies on the corner order of getCorners: the results run along the box's z, x and negative
    // y axes. The sign does not matter, as a flipped axis only mirrors both intervals.
    Vec3::cross(c[2] - c[1], c[0] - c[1], &faces[0]);
    Vec3::cross(c[5] - c[2], c[3] - c[2], &faces[1]);
    Vec3::cross(c[1] - c[2], c[5] - c[2], &faces[2]);
    for (int i = 0; i < 3; ++i)
        faces[i].normalize();
}

void edgeDirections(const Vec3* c, Vec3* edges)
{
    // Corner 6 is the minimum corner on all three axes; 5, 7 and 1 are its neighbours along x, y
    // and z.
    edges[0] = (c[5] - c[6]).getNormalized();
    edges[1] = (c[7] - c[6]).getNormalized();
    edges[2] = (c[1] - c[6]).getNormalized();
}

bool separates(const Vec3* corners1, const Vec3* corners2, const Vec3& axis)
{
    float min1, max1, min2, max2;
    intervalOn(corners1, axis, &min1, &max1);
    intervalOn(corners2, axis, &min2, &max2);
    // Strict comparisons make touching boxes count as intersecting. A zero axis, from the cross
    // product of parallel edges, gives 0 to 0 for both boxes and so separates nothing.
    return max1 < min2 || max2 < min1;
}

} // namespace

OBB::OBB(const AABB& aabb)
{
    _center = (aabb._min + aabb._max) * 0.5f;
    _xAxis = Vec3::UNIT_X;
    _yAxis = Vec3::UNIT_Y;
    _zAxis = Vec3::UNIT_Z;
    // Half-sizes: corners (0, 0, 0) and (4, 2, 2) give extents (2, 1, 1) around the centre (2, 1,
    // 1).
    _extents = (aabb._max - aabb._min) * 0.5f;
    computeExtAxis();
}

OBB::OBB(const Vec3* points, int count)
{
    if (points == nullptr || count < 1)
        return;
    Matrix3 cov;
    covarianceOf(points, count, cov);
    Matrix3 v;
    eigenvectorsOf(cov, v);
    // The eigenvectors are the columns of v, hence the row index running first.
    const Vec3 eigen[3] = {Vec3(v[0][0], v[1][0], v[2][0]), Vec3(v[0][1], v[1][1], v[2][1]),
                           Vec3(v[0][2], v[1][2], v[2][2])};

    auto project = [&eigen](const Vec3& point) {
        return Vec3(point.dot(eigen[0]), point.dot(eigen[1]), point.dot(eigen[2]));
    };
    // Seeded with the first point, not zero, so a cloud far from the origin is not stretched to
    // reach it.
    Vec3 vecMin = project(points[0]);
    Vec3 vecMax = vecMin;
    for (int i = 1; i < count; ++i)
    {
        const Vec3 local = project(points[i]);
        vecMin.set(std::fmin(vecMin.x, local.x), std::fmin(vecMin.y, local.y),
                   std::fmin(vecMin.z, local.z));
        vecMax.set(std::fmax(vecMax.x, local.x), std::fmax(vecMax.y, local.y),
                   std::fmax(vecMax.z, local.z));
    }

    _xAxis = eigen[0];
    _yAxis = eigen[1];
    _zAxis = eigen[2];
    const Vec3 middle = (vecMax + vecMin) * 0.5f;
    // The middle is in the eigenvectors' frame; weighting each axis by its coordinate brings it
    // back. A middle of (1, 0, 0) with an x axis of (0, 1, 0) gives the centre (0, 1, 0).
    _center = _xAxis * middle.x + _yAxis * middle.y + _zAxis * middle.z;
    _xAxis.normalize();
    _yAxis.normalize();
    _zAxis.normalize();
    _extents = (vecMax - vecMin) * 0.5f;
    computeExtAxis();
}

void OBB::set(const Vec3& center, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis,
              const Vec3& extents)
{
    _center = center;
    // The axes are stored as given, so callers must pass unit vectors at right angles;
    // containPoint compares plain dot products with the extents.
    _xAxis = xAxis;
    _yAxis = yAxis;
    _zAxis = zAxis;
    _extents = extents;
    computeExtAxis();
}

void OBB::reset()
{
    *this = OBB();
}

bool OBB::containPoint(const Vec3& point) const
{
    const Vec3 d = point - _center;
    const Vec3* axes[3] = {&_xAxis, &_yAxis, &_zAxis};
    const float extents[3] = {_extents.x, _extents.y, _extents.z};
    for (int i = 0; i < 3; ++i)
    {
        const float along = d.dot(*axes[i]);
        // A point exactly on a face counts as inside.
        if (along > extents[i] || along < -extents[i])
            return false;
    }
    return true;
}

void OBB::getCorners(Vec3* dst) const
{
    // dst needs room for eight corners. Their order is a contract with faceDirections and
    // edgeDirections, which pick corners by number.
    dst[0] = _center - _extentX + _extentY + _extentZ;
    dst[1] = _center - _extentX - _extentY + _extentZ;
    dst[2] = _center + _extentX - _extentY + _extentZ;
    dst[3] = _center + _extentX + _extentY + _extentZ;
    dst[4] = _center + _extentX + _extentY - _extentZ;
    dst[5] = _center + _extentX - _extentY - _extentZ;
    dst[6] = _center - _extentX - _extentY - _extentZ;
    dst[7] = _center - _extentX + _extentY - _extentZ;
}

bool OBB::intersects(const OBB& other) const
{
    Vec3 corners1[8];
    Vec3 corners2[8];
    getCorners(corners1);
    other.getCorners(corners2);

    // Separating axis test: two convex boxes are apart exactly when their projections are disjoint
    // on one of 15 axes, the 3 face normals of each box and the 9 cross products of their edges.
    Vec3 faces1[3], faces2[3];
    faceDirections(corners1, faces1);
    faceDirections(corners2, faces2);
    for (const Vec3* faces : {faces1, faces2})
        for (int i = 0; i < 3; ++i)
            if (separates(corners1, corners2, faces[i]))
                return false;

    Vec3 edges1[3], edges2[3];
    edgeDirections(corners1, edges1);
    edgeDirections(corners2, edges2);
    for (const Vec3& edge1 : edges1)
        for (const Vec3& edge2 : edges2)
        {
            Vec3 axis;
            Vec3::cross(edge1, edge2, &axis);
            if (separates(corners1, corners2, axis))
                return false;
        }
    return true;
}

void OBB::transform(const Mat4& mat)
{
    mat.transformPoint(&_center);
    mat.transformVector(&_xAxis);
    mat.transformVector(&_yAxis);
    mat.transformVector(&_zAxis);
    // The scale goes into the extents below, so it must leave the axes here or it would count
    // twice: doubling turns a unit axis into length 2, then back to 1, while an extent of 1
    // becomes 2.
    _xAxis.normalize();
    _yAxis.normalize();
    _zAxis.normalize();
    Vec3 scale;
    mat.decompose(&scale, nullptr, nullptr);
    _extents.set(_extents.x * scale.x, _extents.y * scale.y, _extents.z * scale.z);
    computeExtAxis();
}

void OBB::computeExtAxis()
{
    _extentX = _xAxis * _extents.x;
    _extentY = _yAxis * _extents.y;
    _extentZ = _zAxis * _extents.z;
}

} // namespace kite
