#pragma once

#include "kite/runtime/Vec3.h"

namespace kite {

// A plane by its normal, used at the length given, and its constant.
class PUPlane
{
public:
    // The plane through `point` with this normal.
    void redefine(const Vec3& normal, const Vec3& point)
    {
        _normal = normal;
        _constant = -normal.dot(point);
    }
    // Signed, in units of the normal's length.
    float getDistance(const Vec3& point) const { return _normal.dot(point) + _constant; }
    const Vec3& getNormal() const { return _normal; }
    float getConstant() const { return _constant; }

private:
    Vec3 _normal;
    float _constant = 0.0f;
};

} // namespace kite
