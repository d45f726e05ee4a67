#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// The physics library ends the process on values it cannot simulate. These checks refuse such a
// value before it gets there, with one log line naming who refused what; the caller keeps its old
// value.
class PhysicsValueCheck
{
public:
    static bool finite(float value, const char* who, const char* what);
    static bool finite(const Vec2& value, const char* who, const char* what);
    // Finite and not negative: friction, restitution, border widths, stiffness, lengths.
    static bool finiteNonNegative(float value, const char* who, const char* what);
    // Finite and not 0: the ratios and steps the library divides by.
    static bool finiteNonZero(float value, const char* who, const char* what);
    // A joint's anchor or groove end, local to its body, or a pivot in the world: finite and at most
    // `kAnchorReach` from the body's centre (or the world's origin) on each axis. Farther out the
    // library's solver squares the distance into values where a body's mass is lost to rounding,
    // and it ends the process on the singular system that leaves.
    static constexpr float kAnchorReach = 1e6f;
    static bool anchor(const Vec2& point, const char* who, const char* what);
    // Both sides finite and above 0: the sizes of boxes.
    static bool boxSize(const Size& size, const char* who);
};

} // namespace kite
