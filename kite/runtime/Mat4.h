#pragma once

#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

namespace kite {

// A 4x4 transform of 16 floats in column-major order; the translation sits in m[12], m[13], m[14].
// Vectors are columns multiplied on the right, and a product M1 x M2 applies M2 first.
class Mat4
{
public:
    float m[16];

    static const Mat4 IDENTITY;

    // The identity.
    constexpr Mat4()
        : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
    {
    }
    // The arguments are given row by row and stored column-major.
    constexpr Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                   float m24, float m31, float m32, float m33, float m34, float m41, float m42,
                   float m43, float m44)
        : m{m11, m21, m31, m41, m12, m22, m32, m42, m13, m23, m33, m43, m14, m24, m34, m44}
    {
    }

    // Copies 16 column-major floats.
    void set(const float* mat);
    void set(const Mat4& mat) { *this = mat; }
    void setIdentity();
    void setZero();

    void transpose();
    Mat4 getTransposed() const;
    float determinant() const;
    // In place; false, with the matrix unchanged, when it is not invertible.
    bool inverse();
    // An inverted copy, or an equal copy when the matrix is not invertible.
    Mat4 getInversed() const;

    // this = this x mat.
    void multiply(const Mat4& mat);
    // dst = m1 x m2; dst may be m1 or m2.
    static void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst);

    // this = this x translation / scale / rotation.
    void translate(float x, float y, float z);
    void translate(const Vec3& t);
    void scale(float x, float y, float z);
    void scale(const Vec3& s);
    void rotate(const Quaternion& q);
    // dst = this x rotation(q).
    void rotate(const Quaternion& q, Mat4* dst) const;

    // Splits the matrix into scale, rotation and translation; any output may be null. False when a
    // rotation is wanted and an axis has (near) zero length.
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;
    bool getRotation(Quaternion* rotation) const;

    // Directions: the translation is ignored (w = 0).
    void transformVector(Vec3* vector) const;
    void transformVector(const Vec3& vector, Vec3* dst) const;
    // dst = the first three components of M x (x, y, z, w); w = 1 transforms a point.
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
    void transformVector(Vec4* vector) const;
    void transformVector(const Vec4& vector, Vec4* dst) const;
    // Points: the translation applies (w = 1).
    void transformPoint(Vec3* point) const;
    void transformPoint(const Vec3& point, Vec3* dst) const;

    static void createScale(float x, float y, float z, Mat4* dst);
    static void createScale(const Vec3& scale, Mat4* dst);
    static void createTranslation(float x, float y, float z, Mat4* dst);
    static void createTranslation(const Vec3& translation, Mat4* dst);
    static void createRotation(const Quaternion& q, Mat4* dst);
    // The axis need not be of unit length; angle in radians.
    static void createRotation(const Vec3& axis, float angle, Mat4* dst);
    static void createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst);
    static void createLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY,
                             float targetZ, float upX, float upY, float upZ, Mat4* dst);
    // Field of view in degrees. A field of view of 0 or a multiple of 180 leaves dst untouched.
    static void createPerspective(float fieldOfView, float aspectRatio, float zNearPlane,
                                  float zFarPlane, Mat4* dst);
    // The scale createPerspective gives y for this field of view (degrees), 1 / tan(fieldOfView / 2),
    // computed as it does: an eye that far back, in half-heights, sees the plane z = 0 at scale 1.
    static float perspectiveScale(float fieldOfView);
    static void createOrthographicOffCenter(float left, float right, float bottom, float top,
                                            float zNearPlane, float zFarPlane, Mat4* dst);

    Mat4 operator*(const Mat4& mat) const;
    Mat4& operator*=(const Mat4& mat);
    Vec4 operator*(const Vec4& vector) const;
    bool operator==(const Mat4& mat) const;
    bool operator!=(const Mat4& mat) const { return !(*this == mat); }
};

} // namespace kite
