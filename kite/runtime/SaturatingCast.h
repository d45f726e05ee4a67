#pragma once

#include <cmath>
#include <limits>

namespace kite {

// Whole numbers from floats that come from files and scripts: beyond the int range a value holds
// at the range's edge instead of overflowing, and a value that is no number gives 0.
class SaturatingCast
{
public:
    static int toInt(float value)
    {
        if (std::isnan(value))
            return 0;
        if (value >= static_cast<float>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (value <= static_cast<float>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }
};

} // namespace kite
