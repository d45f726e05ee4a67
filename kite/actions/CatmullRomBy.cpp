/*
 * Forwards to the cardinal spline code; clone and reverse are overridden to build this class, and
 * without points both return null because initialisation refuses the null array.
 */
#include "kite/actions/CatmullRomBy.h"

namespace kite {

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points)
{
    return createSpline<CatmullRomBy>(duration, points);
}

bool CatmullRomBy::initWithDuration(float duration, PointArray* points)
{
    return CardinalSplineTo::initWithDuration(duration, points, 0.5f);
}

CatmullRomBy* CatmullRomBy::clone() const
{
    return create(_duration, copyOfPoints());
}

CatmullRomBy* CatmullRomBy::reverse() const
{
    return create(_duration, reversedPath());
}

} // namespace kite
