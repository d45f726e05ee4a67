#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Vec2.h"

#include <sys/types.h>

namespace kite {

class PointArray;

// Moves its target along a cardinal spline through absolute control points, one segment per equal
// share of the time. Whatever else moves the node while it runs stays applied on top of the curve.
// With a single point the node goes to that point; without points it is left alone.
class CardinalSplineTo : public ActionInterval
{
public:
    // Null, with a log line, without points.
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    // An action without points, for `initWithDuration` to fill.
    CardinalSplineTo() = default;
    ~CardinalSplineTo() override;

    // Keeps `points` (shared, not copied). Null is refused with a log line and the held array stays.
    bool initWithDuration(float duration, PointArray* points, float tension);
    PointArray* getPoints() const { return _points; }

    // Copies get their own points.
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;
    // Writes a point of the curve to the target.
    virtual void updatePosition(Vec2& newPosition);

protected:
    // Makes and initialises any spline class, released again when initialisation refuses.
    template <class Spline, class... Arguments>
    static Spline* createSpline(Arguments... arguments)
    {
        auto* spline = new Spline();
        if (!spline->initWithDuration(arguments...))
        {
            spline->release();
            return nullptr;
        }
        spline->autorelease();
        return spline;
    }
    // Null when there are no points, so that the copy's creation refuses them.
    PointArray* copyOfPoints() const;

    PointArray* _points = nullptr;
    // The share of the progress one segment takes.
    float _deltaT = 0.0f;
    float _tension = 0.0f;
    Vec2 _previousPosition;
    // Everything others moved the node by while this ran.
    Vec2 _accumulatedDiff;
};

} // namespace kite
