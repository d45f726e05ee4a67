#pragma once

#include "kite/actions/CardinalSplineBy.h"

namespace kite {

// A cardinal spline through points relative to the start, with the tension fixed at 0.5.
class CatmullRomBy : public CardinalSplineBy
{
public:
    // Null, with a log line, without points.
    static CatmullRomBy* create(float duration, PointArray* points);
    CatmullRomBy() = default;

    bool initWithDuration(float duration, PointArray* points);

    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;
};

} // namespace kite
