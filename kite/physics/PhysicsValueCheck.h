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
    // Finite and not negative: friction, restitution, border widths.
    static bool finiteNonNegative(float value, const char* who, const char* what);
    // Both sides finite and above 0: the sizes of boxes.
    static bool boxSize(const Size& size, const char* who);
};

} // namespace kite
