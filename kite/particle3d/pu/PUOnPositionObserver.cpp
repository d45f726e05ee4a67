/*
 * Compares a particle's position with a threshold on each axis that was switched on, and fires as
 * soon as one axis passes. Thresholds are stored unscaled and multiplied by the observer's scale
 * at each test, so a rescale takes effect without rewriting them.
 */
#include "kite/particle3d/pu/PUOnPositionObserver.h"

#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

namespace {

float axisOf(const Vec3& vector, int axis)
{
    return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z);
}

} // namespace

void PUOnPositionObserver::setAxisThreshold(int axis, ComparisonOperator op, float threshold)
{
    // An axis outside 0 to 2 is ignored, which keeps the array writes below in bounds.
    if (axis < 0 || axis > 2)
        return;
    (axis == 0 ? _positionThreshold.x : (axis == 1 ? _positionThreshold.y : _positionThreshold.z)) =
        threshold;
    _compareOperator[axis] = op;
    _compare[axis] = true;
}

bool PUOnPositionObserver::observe(PUParticle3D* particle, float deltaTime)
{
    if (!particle)
        return false;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!_compare[axis])
            continue;
        const float position = axisOf(particle->position, axis);
        // A threshold of 10 with a scale of 2 is tested as 20, so position 15 passes CO_LESS_THAN
        // but not CO_GREATER_THAN.
        const float threshold = axisOf(_positionThreshold, axis) * axisOf(_observerScale, axis);
        // Positions compare exactly: a band would make no sense without a scale of its own.
        const bool passes = _compareOperator[axis] == CO_GREATER_THAN ? position > threshold
                            : _compareOperator[axis] == CO_EQUALS     ? position == threshold
                                                                      : position < threshold;
        if (passes)
            return true;
    }
    // Reached when no enabled axis passed, and also when none is enabled.
    return false;
}

void PUOnPositionObserver::copyAttributesTo(PUObserver* observer)
{
    PUObserver::copyAttributesTo(observer);
    auto* target = static_cast<PUOnPositionObserver*>(observer);
    target->_positionThreshold = _positionThreshold;
    for (int axis = 0; axis < 3; ++axis)
    {
        target->_compare[axis] = _compare[axis];
        target->_compareOperator[axis] = _compareOperator[axis];
    }
}

} // namespace kite
