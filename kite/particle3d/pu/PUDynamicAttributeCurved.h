#pragma once

#include "kite/particle3d/pu/PUDynamicAttribute.h"
#include "kite/particle3d/pu/PUSimpleSpline.h"
#include "kite/runtime/Vec2.h"

#include <vector>

namespace kite {

// A curve through control points (x, y): straight segments, or a spline once the points are
// processed.
class PUDynamicAttributeCurved : public PUDynamicAttribute
{
public:
    enum InterpolationType
    {
        LINEAR = 0,
        SPLINE = 1,
    };

    PUDynamicAttributeCurved()
        : PUDynamicAttribute(CURVED)
    {
    }

    float getValue(float x) override;
    void copyAttributesTo(PUDynamicAttribute* target) override;
    PUDynamicAttribute* clone() override { return cloneAs<PUDynamicAttributeCurved>(); }

    virtual void addControlPoint(float x, float y) { _controlPoints.emplace_back(x, y); }
    // Sorts the points by x, measures their range and, for a spline, fills it.
    void processControlPoints();

    void setInterpolationType(InterpolationType type) { _interpolationType = type; }
    InterpolationType getInterpolationType() const { return _interpolationType; }
    const std::vector<Vec2>& getControlPoints() const { return _controlPoints; }
    float getRange() const { return _range; }

private:
    float linearValue(float x) const;
    float splineValue(float x) const;

    float _range = 0.0f;
    PUSimpleSpline _spline;
    InterpolationType _interpolationType = LINEAR;
    std::vector<Vec2> _controlPoints;
};

} // namespace kite
