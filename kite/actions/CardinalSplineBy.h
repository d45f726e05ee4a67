#pragma once

#include "kite/actions/CardinalSplineTo.h"

namespace kite {

// Moves its target along a cardinal spline through control points relative to where it starts.
class CardinalSplineBy : public CardinalSplineTo
{
public:
    // Null, with a log line, without points.
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    CardinalSplineBy() = default;

    CardinalSplineBy* clone() const override;
    // The same relative path walked backwards from its end.
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void updatePosition(Vec2& newPosition) override;

protected:
    // The relative points of the backward path; null without points.
    PointArray* reversedPath() const;

    Vec2 _startPosition;
};

} // namespace kite
