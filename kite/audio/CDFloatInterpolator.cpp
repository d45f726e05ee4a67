/*
 * Computes one point of a linear, smooth-step or exponential curve.
 */
#include "kite/audio/CDFloatInterpolator.h"

#include <cmath>

namespace KiteAudio {

float CDFloatInterpolator::interpolate(float t) const
{
    if (t >= 1.0f)
        return _end;
    const float span = _end - _start;
    switch (_type)
    {
    case Linear:
        return _start + span * t;
    case SmoothStep:
        return _start + static_cast<float>(span * (double(t) * t * (3.0 - 2.0 * t)));
    // The rising curve is 2^-10 - 0.001 at t = 0, slightly below zero, hence the exact start
    // there. Just below t = 1 it reaches 0.999 of the span.
    case Exponential:
        if (_end > _start)
            return t == 0.0f ? _start
                             : _start + span * (std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f);
        return _start + span * (1.0f - std::pow(2.0f, -10.0f * t));
    default:
        return 0.0f;
    }
}

} // namespace KiteAudio
