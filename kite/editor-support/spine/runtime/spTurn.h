#pragma once

#include <cmath>

namespace spine {

// The same turn in degrees expressed in (-180, 180], so that blending towards it takes the
// shorter way round.
inline float shortestTurn(float degrees)
{
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees <= -180)
        degrees += 360;
    return degrees;
}

} // namespace spine
