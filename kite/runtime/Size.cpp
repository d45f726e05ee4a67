/*
 * Compares sizes with an absolute tolerance: two sides of 1 or more match only when identical.
 */
#include "kite/runtime/Size.h"

#include <cfloat>
#include <cmath>

namespace kite {

const Size Size::ZERO(0.0f, 0.0f);

bool Size::equals(const Size& other) const
{
    return std::fabs(width - other.width) < FLT_EPSILON
           && std::fabs(height - other.height) < FLT_EPSILON;
}

} // namespace kite
