/*
 * Tests numbers before they reach the physics library. A check returns true silently, or logs the
 * refused value and returns false; it changes nothing, so the caller must act on the result.
 */
#include "kite/physics/PhysicsValueCheck.h"

#include "kite/runtime/Log.h"

#include <cmath>

namespace kite {

bool PhysicsValueCheck::finite(float value, const char* who, const char* what)
{
    if (std::isfinite(value))
        return true;
    log("%s: refused %s %g, it is not finite", who, what, value);
    return false;
}

bool PhysicsValueCheck::finite(const Vec2& value, const char* who, const char* what)
{
    if (std::isfinite(value.x) && std::isfinite(value.y))
        return true;
    log("%s: refused %s (%g, %g), it is not finite", who, what, value.x, value.y);
    return false;
}

bool PhysicsValueCheck::finiteNonNegative(float value, const char* who, const char* what)
{
    // NaN and both infinities fail isfinite; 0 passes.
    if (std::isfinite(value) && value >= 0.0f)
        return true;
    log("%s: refused %s %g, it must be finite and not negative", who, what, value);
    return false;
}

bool PhysicsValueCheck::finiteNonZero(float value, const char* who, const char* what)
{
    // Negative values pass, but -0 is refused because it compares equal to 0.
    if (std::isfinite(value) && value != 0.0f)
        return true;
    log("%s: refused %s %g, it must be finite and not 0", who, what, value);
    return false;
}

bool PhysicsValueCheck::anchor(const Vec2& point, const char* who, const char* what)
{
    // No isfinite is needed: NaN fails a <= comparison and infinity exceeds the limit. A
    // coordinate of exactly 1e6 or -1e6 still passes.
    if (std::fabs(point.x) <= kAnchorReach && std::fabs(point.y) <= kAnchorReach)
        return true;
    log("%s: refused %s (%g, %g), it must be finite and within %g of its body", who, what, point.x,
        point.y, kAnchorReach);
    return false;
}

bool PhysicsValueCheck::boxSize(const Size& size, const char* who)
{
    // Infinity is above 0, so the comparisons alone would let it through.
    if (size.width > 0.0f && size.height > 0.0f && std::isfinite(size.width)
        && std::isfinite(size.height))
        return true;
    log("%s: refused size (%g, %g), both sides must be finite and above 0", who, size.width,
        size.height);
    return false;
}

} // namespace kite
