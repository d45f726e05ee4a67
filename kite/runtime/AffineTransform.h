#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// A 2D affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty). As a Mat4 it is the
// column-major matrix with m0 = a, m1 = b, m4 = c, m5 = d, m12 = tx, m13 = ty, m10 = m15 = 1.
struct AffineTransform
{
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // The identity.
    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aa, float bb, float cc, float dd, float ttx, float tty)
        : a(aa)
        , b(bb)
        , c(cc)
        , d(dd)
        , tx(ttx)
        , ty(tty)
    {
    }
};

// Computed in double precision and converted to float.
Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t);
// The x and y of M x (point, 0, 1).
Vec2 PointApplyTransform(const Vec2& point, const Mat4& transform);
// The x and y of the inverse of M x (point, 0, 1), solved in double and rounded once: a point
// exactly on a whole point of M's space comes back as that point, where the float inverse of a
// scale such as 1.25 lands a float step short. False, with `result` untouched, when M has no
// inverse by Mat4::inverse's measure.
bool PointApplyInverseTransform(const Vec2& point, const Mat4& transform, Vec2* result);
// The axis-aligned bounding box of the transformed corners.
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t);
Rect RectApplyTransform(const Rect& rect, const Mat4& transform);

// The translation or rotation (radians) is applied first, in the transform's own space.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float x, float y);
AffineTransform AffineTransformRotate(const AffineTransform& t, float angle);
// t1 applied first, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
// The Mat4 product m1 x m2.
Mat4 TransformConcat(const Mat4& m1, const Mat4& m2);
// Does not test the determinant: a singular transform gives non-finite values.
AffineTransform AffineTransformInvert(const AffineTransform& t);

// Writes all 16 elements of m.
void affineTransformToMat4(const AffineTransform& t, Mat4& m);
void mat4ToAffineTransform(const Mat4& m, AffineTransform& t);

} // namespace kite
