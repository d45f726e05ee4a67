#pragma once

#include "kite/actions/CardinalSplineTo.h"

namespace kite {

// A cardinal spline through absolute points with the tension fixed at 0.5.
class CatmullRomTo : public CardinalSplineTo
{
public:
    // Null, with a log line, without points.
    static CatmullRomTo* create(float duration, PointArray* points);
    CatmullRomTo() = default;

    bool initWithDuration(float duration, PointArray* points);

    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;
};

} // namespace kite
