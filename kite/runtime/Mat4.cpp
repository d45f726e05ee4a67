/*
 * Builds, combines, inverts and takes apart 4x4 transforms. The create functions fill a
 * destination matrix, and translate, scale and rotate build such a matrix and multiply it onto the
 * right of the current one. Products and vector transforms end in the MathUtil routines; points
 * and directions share one overload and differ only in the w they pass. The determinant and the
 * inverse work from the same set of 2x2 minors, and decompose uses the determinant's sign to
 * detect a reflection.
 */
#include "kite/runtime/Mat4.h"

#include "kite/runtime/MathUtil.h"

#include <cmath>
#include <cstring>

namespace kite {

// The constexpr constructor lets this be initialised at compile time, so constructors of other
// static objects can already rely on it.
const Mat4 Mat4::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                          0.0f, 0.0f, 0.0f, 1.0f);

namespace {

// The twelve 2x2 minors shared by the determinant and the inverse.
struct Minors
{
    // The a minors come from columns 0 and 1, the b minors from columns 2 and 3. Both sets take
    // the row pairs in the order 01, 02, 03, 12, 13, 23.
    float a0, a1, a2, a3, a4, a5;
    float b0, b1, b2, b3, b4, b5;

    explicit Minors(const float* m)
        : a0(m[0] * m[5] - m[1] * m[4])
        , a1(m[0] * m[6] - m[2] * m[4])
        , a2(m[0] * m[7] - m[3] * m[4])
        , a3(m[1] * m[6] - m[2] * m[5])
        , a4(m[1] * m[7] - m[3] * m[5])
        , a5(m[2] * m[7] - m[3] * m[6])
        , b0(m[8] * m[13] - m[9] * m[12])
        , b1(m[8] * m[14] - m[10] * m[12])
        , b2(m[8] * m[15] - m[11] * m[12])
        , b3(m[9] * m[14] - m[10] * m[13])
        , b4(m[9] * m[15] - m[11] * m[13])
        , b5(m[10] * m[15] - m[11] * m[14])
    {
    }

    // Laplace expansion over the first two columns: each a minor meets the b minor of the two rows
    // it leaves out, so a0 (rows 0 and 1) pairs with b5 (rows 2 and 3). The signs depend on the
    // row pair.
    float determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};

} // namespace

void Mat4::set(const float* mat)
{
    std::memcpy(m, mat, sizeof(m));
}

void Mat4::setIdentity()
{
    *this = IDENTITY;
}

void Mat4::setZero()
{
    std::memset(m, 0, sizeof(m));
}

void Mat4::transpose()
{
    // Source and destination may be the same array because transposeMatrix gathers the result in a
    // temporary before it writes.
    MathUtil::transposeMatrix(m, m);
}

Mat4 Mat4::getTransposed() const
{
    Mat4 mat(*this);
    mat.transpose();
    return mat;
}

float Mat4::determinant() const
{
    return Minors(m).determinant();
}

bool Mat4::inverse()
{
    const Minors k(m);
    const float det = k.determinant();
    // The determinant falls with the cube of a uniform scale: 0.01 on each axis gives about
    // 0.000001. A strongly shrinking matrix can therefore count as singular though no axis is
    // zero.
    if (std::fabs(det) <= MathUtil::TOLERANCE)
    {
        return false;
    }

    // The adjugate by cofactor expansion over the same minors.
    float adj[16];
    // The entries go to a separate array because each one reads m, which must stay intact until
    // the last is computed. For a scale of (2, 4, 5) this entry is 4 * 5 = 20, and dividing by the
    // determinant 40 gives 0.5.
    adj[0] = m[5] * k.b5 - m[6] * k.b4 + m[7] * k.b3;
    adj[1] = -m[1] * k.b5 + m[2] * k.b4 - m[3] * k.b3;
    adj[2] = m[13] * k.a5 - m[14] * k.a4 + m[15] * k.a3;
    adj[3] = -m[9] * k.a5 + m[10] * k.a4 - m[11] * k.a3;

    adj[4] = -m[4] * k.b5 + m[6] * k.b2 - m[7] * k.b1;
    adj[5] = m[0] * k.b5 - m[2] * k.b2 + m[3] * k.b1;
    adj[6] = -m[12] * k.a5 + m[14] * k.a2 - m[15] * k.a1;
    adj[7] = m[8] * k.a5 - m[10] * k.a2 + m[11] * k.a1;

    adj[8] = m[4] * k.b4 - m[5] * k.b2 + m[7] * k.b0;
    adj[9] = -m[0] * k.b4 + m[1] * k.b2 - m[3] * k.b0;
    adj[10] = m[12] * k.a4 - m[13] * k.a2 + m[15] * k.a0;
    adj[11] = -m[8] * k.a4 + m[9] * k.a2 - m[11] * k.a0;

    adj[12] = -m[4] * k.b3 + m[5] * k.b1 - m[6] * k.b0;
    adj[13] = m[0] * k.b3 - m[1] * k.b1 + m[2] * k.b0;
    adj[14] = -m[12] * k.a3 + m[13] * k.a1 - m[14] * k.a0;
    adj[15] = m[8] * k.a3 - m[9] * k.a1 + m[10] * k.a0;

    MathUtil::multiplyMatrix(adj, 1.0f / det, m);
    return true;
}

Mat4 Mat4::getInversed() const
{
    Mat4 mat(*this);
    // The result is dropped, so a caller that must tell a singular matrix from an inverted one
    // should call inverse() itself.
    mat.inverse();
    return mat;
}

void Mat4::multiply(const Mat4& mat)
{
    multiply(*this, mat, this);
}

void Mat4::multiply(const Mat4& m1, const Mat4& m2, Mat4* dst)
{
    MathUtil::multiplyMatrix(m1.m, m2.m, dst->m);
}

void Mat4::translate(float x, float y, float z)
{
    Mat4 t;
    createTranslation(x, y, z, &t);
    // Multiplying on the right makes the new step act before the existing ones: after scale(2, 2,
    // 2), translate(3, 0, 0) moves the origin to x = 6, not 3.
    multiply(t);
}

void Mat4::translate(const Vec3& t)
{
    translate(t.x, t.y, t.z);
}

void Mat4::scale(float x, float y, float z)
{
    Mat4 s;
    createScale(x, y, z, &s);
    multiply(s);
}

void Mat4::scale(const Vec3& s)
{
    scale(s.x, s.y, s.z);
}

void Mat4::rotate(const Quaternion& q)
{
    rotate(q, this);
}

void Mat4::rotate(const Quaternion& q, Mat4* dst) const
{
    Mat4 r;
    createRotation(q, &r);
    multiply(*this, r, dst);
}

bool Mat4::decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const
{
    if (translation)
    {
        // Written before any check can fail, so the translation is valid even when the function
        // returns false.
        translation->set(m[12], m[13], m[14]);
    }
    if (!scale && !rotation)
    {
        return true;
    }

    // The first three columns are the images of the unit axes, so their lengths are the scale
    // factors.
    Vec3 xaxis(m[0], m[1], m[2]);
    Vec3 yaxis(m[4], m[5], m[6]);
    Vec3 zaxis(m[8], m[9], m[10]);
    const float sx = xaxis.length();
    const float sy = yaxis.length();
    float sz = zaxis.length();
    // A negative determinant means a reflection; it is carried by the z scale.
    if (determinant() < 0.0f)
    {
        sz = -sz;
    }
    if (scale)
    {
        scale->set(sx, sy, sz);
    }
    if (!rotation)
    {
        return true;
    }
    // The axes are divided by these lengths next. The z length needs fabs because a reflection has
    // made it negative; on failure the rotation stays unwritten, though a requested scale is
    // already set.
    if (sx < MathUtil::TOLERANCE || sy < MathUtil::TOLERANCE || std::fabs(sz) < MathUtil::TOLERANCE)
    {
        return false;
    }

    xaxis.scale(1.0f / sx);
    yaxis.scale(1.0f / sy);
    // Dividing by a negative sz also flips the axis, which turns a mirrored basis back into a pure
    // rotation that a quaternion can hold. A scale of (-1, 1, 1) thus comes back as scale (1, 1,
    // -1) with a half turn about y.
    zaxis.scale(1.0f / sz);

    // For a pure rotation this sum equals 4 * w * w, so s below becomes 1 / (4 * w). The identity
    // gives 4, s = 0.25 and w = 1. Near a half turn w approaches zero and cannot serve as divisor,
    // so the other branches start from the largest diagonal entry instead.
    const float trace = xaxis.x + yaxis.y + zaxis.z + 1.0f;
    if (trace > MathUtil::EPSILON)
    {
        const float s = 0.5f / static_cast<float>(std::sqrt(static_cast<double>(trace)));
        rotation->w = 0.25f / s;
        rotation->x = (yaxis.z - zaxis.y) * s;
        rotation->y = (zaxis.x - xaxis.z) * s;
        rotation->z = (xaxis.y - yaxis.x) * s;
    }
    else if (xaxis.x > yaxis.y && xaxis.x > zaxis.z)
    {
        const float s = 0.5f / static_cast<float>(std::sqrt(1.0 + xaxis.x - yaxis.y - zaxis.z));
        rotation->w = (yaxis.z - zaxis.y) * s;
        rotation->x = 0.25f / s;
        rotation->y = (yaxis.x + xaxis.y) * s;
        rotation->z = (zaxis.x + xaxis.z) * s;
    }
    else if (yaxis.y > zaxis.z)
    {
        // A half turn about y has the diagonal (-1, 1, -1) and lands here: the root is 2, s is
        // 0.25, and the result is y = 1 with the other components 0.
        const float s = 0.5f / static_cast<float>(std::sqrt(1.0 + yaxis.y - xaxis.x - zaxis.z));
        rotation->w = (zaxis.x - xaxis.z) * s;
        rotation->x = (yaxis.x + xaxis.y) * s;
        rotation->y = 0.25f / s;
        rotation->z = (zaxis.y + yaxis.z) * s;
    }
    else
    {
        const float s = 0.5f / static_cast<float>(std::sqrt(1.0 + zaxis.z - xaxis.x - yaxis.y));
        rotation->w = (xaxis.y - yaxis.x) * s;
        rotation->x = (zaxis.x + xaxis.z) * s;
        rotation->y = (zaxis.y + yaxis.z) * s;
        rotation->z = 0.25f / s;
    }
    return true;
}

bool Mat4::getRotation(Quaternion* rotation) const
{
    return decompose(nullptr, rotation, nullptr);
}

void Mat4::transformVector(Vec3* vector) const
{
    transformVector(vector->x, vector->y, vector->z, 0.0f, vector);
}

void Mat4::transformVector(const Vec3& vector, Vec3* dst) const
{
    transformVector(vector.x, vector.y, vector.z, 0.0f, dst);
}

void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const
{
    // Writes x, y and z through the address of the first. The resulting w is not handed back and
    // nothing is divided by it, so a point sent through a perspective matrix needs the Vec4
    // overload and its own divide.
    MathUtil::transformVec4(m, x, y, z, w, &dst->x);
}

void Mat4::transformVector(Vec4* vector) const
{
    transformVector(*vector, vector);
}

void Mat4::transformVector(const Vec4& vector, Vec4* dst) const
{
    MathUtil::transformVec4(m, &vector.x, &dst->x);
}

void Mat4::transformPoint(Vec3* point) const
{
    transformVector(point->x, point->y, point->z, 1.0f, point);
}

void Mat4::transformPoint(const Vec3& point, Vec3* dst) const
{
    transformVector(point.x, point.y, point.z, 1.0f, dst);
}

void Mat4::createScale(float x, float y, float z, Mat4* dst)
{
    *dst = IDENTITY;
    dst->m[0] = x;
    dst->m[5] = y;
    dst->m[10] = z;
}

void Mat4::createScale(const Vec3& scale, Mat4* dst)
{
    createScale(scale.x, scale.y, scale.z, dst);
}

void Mat4::createTranslation(float x, float y, float z, Mat4* dst)
{
    *dst = IDENTITY;
    dst->m[12] = x;
    dst->m[13] = y;
    dst->m[14] = z;
}

void Mat4::createTranslation(const Vec3& translation, Mat4* dst)
{
    createTranslation(translation.x, translation.y, translation.z, dst);
}

void Mat4::createRotation(const Quaternion& q, Mat4* dst)
{
    // The formula assumes a unit quaternion and does not normalise q. A quarter turn about z, (0,
    // 0, 0.7071, 0.7071), gives zz2 = 1 and wz2 = 1, hence m[0] = 0, m[1] = 1 and m[4] = -1: the x
    // axis turns onto y.
    const float x2 = q.x + q.x;
    const float y2 = q.y + q.y;
    const float z2 = q.z + q.z;

    const float xx2 = q.x * x2;
    const float yy2 = q.y * y2;
    const float zz2 = q.z * z2;
    const float xy2 = q.x * y2;
    const float xz2 = q.x * z2;
    const float yz2 = q.y * z2;
    const float wx2 = q.w * x2;
    const float wy2 = q.w * y2;
    const float wz2 = q.w * z2;

    float* m = dst->m;
    m[0] = 1.0f - yy2 - zz2;
    m[1] = xy2 + wz2;
    m[2] = xz2 - wy2;
    m[3] = 0.0f;

    m[4] = xy2 - wz2;
    m[5] = 1.0f - xx2 - zz2;
    m[6] = yz2 + wx2;
    m[7] = 0.0f;

    m[8] = xz2 + wy2;
    m[9] = yz2 - wx2;
    m[10] = 1.0f - xx2 - yy2;
    m[11] = 0.0f;

    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
}

void Mat4::createRotation(const Vec3& axis, float angle, Mat4* dst)
{
    float x = axis.x;
    float y = axis.y;
    float z = axis.z;

    const float n = x * x + y * y + z * z;
    // An axis already of unit length skips the square root. The caller must give a non-zero axis:
    // (0, 0, 0) is left undivided, and the result has cos(angle) on its diagonal instead of a
    // rotation.
    if (n != 1.0f)
    {
        const float length = std::sqrt(n);
        if (length > MathUtil::EPSILON)
        {
            x /= length;
            y /= length;
            z /= length;
        }
    }

    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;

    float* m = dst->m;
    m[0] = c + t * x * x;
    m[1] = t * x * y + s * z;
    m[2] = t * x * z - s * y;
    m[3] = 0.0f;

    m[4] = t * x * y - s * z;
    m[5] = c + t * y * y;
    m[6] = t * y * z + s * x;
    m[7] = 0.0f;

    m[8] = t * x * z + s * y;
    m[9] = t * y * z - s * x;
    m[10] = c + t * z * z;
    m[11] = 0.0f;

    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
}

void Mat4::createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst)
{
    const Vec3 upv = up.getNormalized();
    // Points from the target back to the eye, so the camera looks along its own negative z.
    Vec3 zaxis = (eye - target).getNormalized();

    Vec3 xaxis;
    // up need not be perpendicular to the view, since yaxis is rebuilt from the other two, but it
    // must not be parallel to it: the cross product would be zero and leave no x axis.
    Vec3::cross(upv, zaxis, &xaxis);
    xaxis.normalize();

    Vec3 yaxis;
    Vec3::cross(zaxis, xaxis, &yaxis);
    yaxis.normalize();

    float* m = dst->m;
    // The camera axes are stored as rows, which is the transpose and so the inverse of the
    // camera's rotation: the matrix takes world space into camera space.
    m[0] = xaxis.x;
    m[1] = yaxis.x;
    m[2] = zaxis.x;
    m[3] = 0.0f;

    m[4] = xaxis.y;
    m[5] = yaxis.y;
    m[6] = zaxis.y;
    m[7] = 0.0f;

    m[8] = xaxis.z;
    m[9] = yaxis.z;
    m[10] = zaxis.z;
    m[11] = 0.0f;

    // These terms bring the eye to the origin. With the eye at (0, 0, 10) looking at the origin,
    // m[14] is -10, so the target ends up 10 units ahead at z = -10.
    m[12] = -xaxis.dot(eye);
    m[13] = -yaxis.dot(eye);
    m[14] = -zaxis.dot(eye);
    m[15] = 1.0f;
}

void Mat4::createLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY,
                        float targetZ, float upX, float upY, float upZ, Mat4* dst)
{
    createLookAt(Vec3(eyeX, eyeY, eyeZ), Vec3(targetX, targetY, targetZ), Vec3(upX, upY, upZ), dst);
}

void Mat4::createPerspective(float fieldOfView, float aspectRatio, float zNearPlane,
                             float zFarPlane, Mat4* dst)
{
    const float theta = fieldOfView * 0.0174532924f * 0.5f;
    // tan(theta) is zero or unbounded here: there is no usable projection.
    if (std::fabs(std::fmod(static_cast<double>(theta), 1.5707963705062866)) < MathUtil::EPSILON)
    {
        return;
    }
    // The two plane distances must differ, and aspectRatio must not be zero, since both end up as
    // divisors.
    const float fN = 1.0f / (zFarPlane - zNearPlane);
    const float factor = perspectiveScale(fieldOfView);

    dst->setZero();
    // The field of view is vertical; x is narrowed by the aspect ratio so that shapes keep their
    // proportions on a wide view.
    dst->m[0] = (1.0f / aspectRatio) * factor;
    dst->m[5] = factor;
    dst->m[10] = -(zNearPlane + zFarPlane) * fN;
    dst->m[11] = -1.0f;
    // Makes the resulting w equal to -z, the distance ahead of the eye, which is also why m[15]
    // must stay 0. With near 1 and far 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1 = -1,
    // and z = -3 gives 3 / 3 = 1.
    dst->m[14] = -2.0f * zFarPlane * zNearPlane * fN;
}

float Mat4::perspectiveScale(float fieldOfView)
{
    return 1.0f / std::tan(fieldOfView * 0.0174532924f * 0.5f);
}

void Mat4::createOrthographicOffCenter(float left, float right, float bottom, float top,
                                       float zNearPlane, float zFarPlane, Mat4* dst)
{
    dst->setZero();
    // Each range maps to -1..1, so its two bounds must differ. For left 0 and right 800, m[0] is
    // 0.0025 and m[12] is -1, which sends x = 0 to -1 and x = 800 to 1. Near and far are distances
    // along negative z.
    dst->m[0] = 2.0f / (right - left);
    dst->m[5] = 2.0f / (top - bottom);
    dst->m[10] = 2.0f / (zNearPlane - zFarPlane);
    dst->m[12] = (left + right) / (left - right);
    dst->m[13] = (top + bottom) / (bottom - top);
    dst->m[14] = (zNearPlane + zFarPlane) / (zNearPlane - zFarPlane);
    dst->m[15] = 1.0f;
}

Mat4 Mat4::operator*(const Mat4& mat) const
{
    Mat4 result;
    multiply(*this, mat, &result);
    return result;
}

Mat4& Mat4::operator*=(const Mat4& mat)
{
    multiply(mat);
    return *this;
}

Vec4 Mat4::operator*(const Vec4& vector) const
{
    Vec4 result;
    transformVector(vector, &result);
    return result;
}

bool Mat4::operator==(const Mat4& mat) const
{
    for (int i = 0; i < 16; ++i)
    {
        // Exact comparison without tolerance: matrices that differ only by rounding are unequal, 0
        // equals -0, and a matrix holding a NaN does not equal even itself.
        if (m[i] != mat.m[i])
        {
            return false;
        }
    }
    return true;
}

} // namespace kite
