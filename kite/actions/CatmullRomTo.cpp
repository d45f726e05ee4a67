/*
 * Runs a cardinal spline with a fixed tension through the base class, whose stored duration and
 * points also feed clones and reverses.
 */
#include "kite/actions/CatmullRomTo.h"

#include "kite/scene/PointArray.h"

namespace kite {

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points)
{
    return createSpline<CatmullRomTo>(duration, points);
}

bool CatmullRomTo::initWithDuration(float duration, PointArray* points)
{
    return CardinalSplineTo::initWithDuration(duration, points, 0.5f);
}

CatmullRomTo* CatmullRomTo::clone() const
{
    return create(_duration, copyOfPoints());
}

CatmullRomTo* CatmullRomTo::reverse() const
{
    // Without points, create receives null and returns null.
    return create(_duration, _points ? _points->reverse() : nullptr);
}

} // namespace kite
