/*
 * Turns a fraction of elapsed time into a property value and passes it to the subclass hooks that
 * know the target.
 */
#include "kite/audio/CDPropertyModifier.h"

namespace KiteAudio {

CDPropertyModifier::CDPropertyModifier(int interpolationType, float startValue, float endValue)
    : _interpolator(interpolationType, startValue, endValue)
    , _startValue(startValue)
    , _endValue(endValue)
{
}

void CDPropertyModifier::modify(float t)
{
    if (t < 1.0f)
    {
        setTargetProperty(_interpolator.interpolate(t));
        return;
    }
    // The end value is written before the stop, so the target is left holding it.
    setTargetProperty(_endValue);
    if (_stopTargetWhenComplete)
        stopTarget();
}

void CDPropertyModifier::setStartValue(float value)
{
    // Both copies must change together: the interpolator serves fractions below 1, this one the
    // finish.
    _startValue = value;
    _interpolator.setStart(value);
}

void CDPropertyModifier::setEndValue(float value)
{
    _endValue = value;
    _interpolator.setEnd(value);
}

} // namespace KiteAudio
